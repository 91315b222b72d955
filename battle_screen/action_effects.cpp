/*
 * Moves and draws the particles and sparks of the current battle action. RunActionEffects gets a
 * parameter set from ChooseActionEffect, advances the stored trails by one frame and then draws
 * them. Trail points, angles and the shared origin live in the battle scene's effect state, while
 * colours, blend and the projectile's exact position live in EffectFrameState, so both carry over
 * between frames. Advancing has to come before drawing, because the restart at phase 0, frame 1
 * clears the previous action's trails there. Trail points are offsets from an anchor, so one set
 * of trails can be drawn at several battlers.
 */
#include "battle_screen/action_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "world/battle_record/battle_scene_entity.h"
#include "battle/battler_state.h"
#include "battle_screen/acting_battler.h"
#include "battle_screen/action_effect_choice.h"
#include "battle_screen/battler_anchors.h"
#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "world/map_scene_entity.h"

namespace {

// Trail points and sparks are added to an anchor when drawn, so these offsets have to be large
// enough to leave the view from wherever the anchor lies.
constexpr int kOffScreenX = -2048;
constexpr int kOffScreenY = -1536;
constexpr int kOrbitStepAtRestart = 192;
constexpr int kRestartPitch = 20;
// One step takes 6 from the top byte, the alpha, and leaves the three colour bytes alone.
constexpr uint32_t kFadeStep = 0x06000000;
constexpr uint32_t kInvisible = 0x00FFFFFF;
constexpr int kFadePhase = 9;
constexpr int kProjectileSpeed = 32;
constexpr int kWobbleHeight = 120;
constexpr int kSparkTurn = 16;
constexpr int kSparkTilt = 20;
constexpr int kDispelEffect = 20;  // MagicEffect of the spell that clears both sides

// The world's angle tables, indexed by an angle in 1/256 of a turn.
class Trig {
 public:
  explicit Trig(const MapSceneEntity& world) : cos_(world.cosTable), sin_(world.sinTable) {}
  // The mask keeps the index within 0 to 255 and carries negative angles round: -44 & 255 is 212.
  // The tables are borrowed from the world entity, which must outlive this object.
  double c(int angle) const { return cos_[angle & 255]; }
  double s(int angle) const { return sin_[angle & 255]; }

 private:
  const double* cos_;
  const double* sin_;
};

// Frame 1 is used rather than frame 0, and BlockOf draws nothing on frame 0, so the trails left by
// the last action are not shown before they are cleared.
bool RestartFrame(const BattleSceneEntity& battle) { return battle.phase == 0 && battle.phaseFrame == 1; }

// One subtraction is enough because the table's rules add at most 16 to an angle: 251 + 11 = 262
// becomes 6. A negative angle is set to 0, not carried round.
void WrapAngle(int& angle) {
  if (angle >= 256) angle -= 256;
  if (angle < 0) angle = 0;
}

int Truncated(double value) { return static_cast<int>(value); }

void FadeColour(const BattleSceneEntity& battle, uint32_t& colour) {
  // The test asks only whether some alpha is left, so the starting alpha has to be a multiple of 6
  // for the fade to land on 0: 12, 6, 0, then no further change.
  if (battle.phase >= kFadePhase && colour > kInvisible) colour -= kFadeStep;
}

// Where a projectile flies: toward its one target, or across the screen for a whole side.
int FlightDirection(const BattleSceneEntity& battle, const EffectParams& params, const ActingBattler& acting) {
  if (params.sideAim == 1) {
    // The whole party is the target either when an enemy aims at the other side or when a member
    // aims at its own. That flight goes right (0); other side-aimed flights go left (128).
    const bool atWholeParty = acting.targetsAll == 1 && (acting.enemy ? acting.targetsOwnSide == 0 : acting.targetsOwnSide == 1);
    return atWholeParty ? 0 : 128;
  }
  if (acting.targetsAll != 0) return 128;
  const BattlerPlace from = PlaceOfRow(battle, acting.enemy, acting.row);
  const BattlerTarget target = SingleTargetOf(battle, acting);
  if (!target.valid) return 128;
  const BattlerPlace to = PlaceOfRow(battle, target.enemy, target.row);
  const double dx = to.screenX - from.screenX;
  const double dy = to.screenY - from.screenY;
  // Screen y grows downwards, so dy is negated to make upward angles positive. atan2 gives -128 to
  // 128 in table units, and adding 256 keeps the number positive for the truncation and the
  // remainder. A target straight above gives 64 + 256 = 320, then 64, and one straight to the left
  // gives 128.
  const int d = Truncated(std::atan2(-dy, dx) / std::numbers::pi * 128 + 256);
  return d % 256;
}

// The projectile's flight; false when it does not move this frame (no new head).
bool FlyProjectile(const BattleSceneEntity& battle, const EffectParams& params, const Trig& trig,
                   EffectFrameState& frame, BattleEffectState& effect) {
  const ActingBattler acting = ActingBattlerOf(battle);
  if (!acting.valid) return false;
  const int id = acting.magicId;
  // Ids up to 102 wait for phase 5 before they fly, ids from 104 on fly from the start of the
  // turn. While waiting, the trail stays off-screen where the restart put it.
  const bool moves = (battle.phase >= 5 && id <= 102) || id >= 104;
  if (!moves) return false;
  const int d = FlightDirection(battle, params, acting);
  // The position is reset on the first frame of flight, so it follows the same split by id as the
  // test for moving.
  const bool restart = id <= 102 ? battle.phase == 5 && battle.phaseFrame == 0 : RestartFrame(battle);
  if (restart) {
    frame.wobbleTime = 0;
    frame.projectileX = 0.0;
    frame.projectileY = 0.0;
  }
  // The exact position is kept in doubles and only a truncated copy goes to the origin. Adding up
  // truncated steps would lose a fraction each frame and bend a slanting path.
  frame.projectileX += kProjectileSpeed * trig.c(d);
  frame.projectileY -= kProjectileSpeed * trig.s(d);
  effect.originX = Truncated(frame.projectileX);
  effect.originY = Truncated(frame.projectileY);
  if (params.wobble == 1) {
    // Since originY is worked out afresh from projectileY, the swing does not build up. At
    // wobbleTime 5, sin(5/3) is about 0.995, swing truncates to -119 and the head lies 119 pixels
    // lower. One full wave takes about 19 frames.
    const float swing = std::sin(static_cast<float>(frame.wobbleTime) / 3.0f) * -static_cast<float>(kWobbleHeight);
    effect.originY -= static_cast<int>(swing);
    ++frame.wobbleTime;
  }
  return true;
}

// Writes the newest point of the trails, at index head; StepTrail later turns it and ages the
// rest. Orbit is tested before spin, and a set with neither is treated as a projectile. When a
// projectile does not move, the heads keep their last place and the older points close up on them.
void PlaceHeads(const BattleSceneEntity& battle, const EffectParams& params, const Trig& trig, int emitters,
                int head, EffectFrameState& frame, BattleEffectState& effect) {
  if (params.orbit == 1) {
    for (int n = 0; n < emitters; ++n) {
      const int x = effect.originX, y = effect.originY;
      // The origin is turned on once per emitter and carried into the next frame, so each emitter
      // stands one step beyond the one before. With step 65, four emitters land at 65, 130, 195
      // and 260, about a quarter turn apart. Truncating towards zero also pulls the point inwards,
      // so the circle slowly shrinks.
      effect.originX = Truncated(x * trig.c(effect.orbitStep) - y * trig.s(effect.orbitStep));
      effect.originY = Truncated(y * trig.c(effect.orbitStep) + x * trig.s(effect.orbitStep));
      effect.trailX[n][head] = effect.originX;
      effect.trailY[n][head] = effect.originY;
      effect.trailZ[n][head] = 0;
    }
  } else if (params.spin == 1) {
    for (int n = 0; n < emitters; ++n) {
      // Spinning emitters start from the same head; the differing yaw angles in StepTrail spread
      // them out. The drift is added afterwards, so the first head after a restart uses the plain
      // radius.
      effect.trailX[n][head] = effect.originX;
      effect.trailY[n][head] = params.headY;
      effect.trailZ[n][head] = 0;
    }
    effect.originX += params.driftX;
    effect.originY += params.driftY;
  } else if (FlyProjectile(battle, params, trig, frame, effect)) {
    for (int n = 0; n < emitters; ++n) {
      effect.trailX[n][head] = effect.originX;
      effect.trailY[n][head] = effect.originY;
      effect.trailZ[n][head] = 0;
    }
  }
}

// Turns emitter n's head by its roll, yaw and pitch, then moves every point one place older.
void StepTrail(const EffectParams& params, const Trig& trig, int n, int length, BattleEffectState& effect) {
  const int head = length - 1;
  if (params.spin == 1) {
    const int x = effect.trailX[n][head], y = effect.trailY[n][head], z = effect.trailZ[n][head];
    const int roll = effect.roll[n], yaw = effect.yaw[n], pitch = effect.pitch[n];
    // Turns the head about z, then y, then x. With roll 0 and yaw 64, a head at x = 72, z = 0 goes
    // to x = 0, z = -72. PlaceHeads writes a fresh head each frame for spinning sets, so these
    // turns do not add up in the point itself.
    const int x1 = Truncated(x * trig.c(roll) - y * trig.s(roll));
    int y1 = Truncated(y * trig.c(roll) + x * trig.s(roll));
    const int x2 = Truncated(z * trig.s(yaw) + x1 * trig.c(yaw));
    int z1 = Truncated(z * trig.c(yaw) - x1 * trig.s(yaw));
    if (params.noTilt != 1) {
      // y2 holds the new height because the next line still needs the old y1.
      const int y2 = Truncated(y1 * trig.c(pitch) - z1 * trig.s(pitch));
      z1 = Truncated(y1 * trig.s(pitch) + z1 * trig.c(pitch));
      y1 = y2;
    }
    // originY holds the drift gathered so far, and subtracting it makes a positive driftY rise on
    // the screen.
    if (params.orbit != 1) y1 -= effect.originY;
    effect.trailX[n][head] = x2;
    effect.trailY[n][head] = y1;
    effect.trailZ[n][head] = z1;
  }
  // Copying upwards from the oldest point keeps each value until it has been passed on. The head
  // stays as well, so the two newest points coincide after the shift. With length 1 nothing is
  // copied and the head alone is drawn.
  for (int j = 0; j < head; ++j) {
    effect.trailX[n][j] = effect.trailX[n][j + 1];
    effect.trailY[n][j] = effect.trailY[n][j + 1];
    effect.trailZ[n][j] = effect.trailZ[n][j + 1];
  }
}

void RestartEmitters(const EffectParams& params, int emitters, int length, EffectFrameState& frame,
                     BattleEffectState& effect) {
  // Angles are reset for all emitter slots, trails just for those in use. Starting yaws of 0, 64,
  // 128 and 192 put four emitters a quarter turn apart.
  for (int n = 0; n < kEffectEmitters; ++n) {
    effect.roll[n] = 0;
    effect.yaw[n] = 64 * n;
    effect.pitch[n] = kRestartPitch;
    effect.spinZ[n] = 0;
    effect.spinY[n] = 64 * n;
    effect.spinX[n] = kRestartPitch;
  }
  for (int n = 0; n < emitters; ++n)
    for (int j = 0; j < length; ++j) {
      effect.trailX[n][j] = kOffScreenX;
      effect.trailY[n][j] = kOffScreenY;
      effect.trailZ[n][j] = 0;
    }
  effect.originX = params.radius;
  effect.originY = 0;
  effect.orbitStep = kOrbitStepAtRestart;
  frame.effectColour = kEffectColourAtRestart;
}

// Sparks turn on the spot: their offset is 0 on ordinary frames, and a full turn takes 16. The
// restart follows the ordinary step so that its off-screen position wins for that one frame.
void AdvanceSparks(const BattleSceneEntity& battle, EffectFrameState& frame, BattleEffectState& effect) {
  for (int n = 0; n < kEffectSparks; ++n) {
    effect.sparkSpinY[n] += kSparkTurn;
    if (effect.sparkSpinY[n] >= 256) effect.sparkSpinY[n] -= 256;
    effect.sparkSpinX[n] = kSparkTilt;
    effect.sparkX[n] = effect.sparkY[n] = effect.sparkZ[n] = 0;
  }
  if (RestartFrame(battle)) {
    for (int n = 0; n < kEffectSparks; ++n) {
      effect.sparkSpinZ[n] = 0;
      effect.sparkSpinY[n] = 64 * n;
      effect.sparkSpinX[n] = kSparkTilt;
      effect.sparkX[n] = kOffScreenX;
      effect.sparkY[n] = kOffScreenY;
      effect.sparkZ[n] = 0;
    }
    frame.sparkColour = kEffectColourAtRestart;
  }
  FadeColour(battle, frame.sparkColour);
}

// Queues the particles and the sparks at anchor points of the screen.
class EffectPainter {
 public:
  // Keeps references to the records, the set and the frame state, so a painter must not outlive
  // them. The counts are clamped here to stay within the trail arrays, and a set with 0 emitters
  // or length 0 draws nothing.
  EffectPainter(const Records& records, const EffectParams& params, const EffectFrameState& frame)
      : battle_(records.battleScene),
        graphics_(records.graphics),
        params_(params),
        frame_(frame),
        emitters_(std::clamp(params.emitters, 0, kEffectEmitters)),
        length_(std::clamp(params.trailLength, 0, kEffectTrailPoints)) {}

  void ParticlesAt(AnchorPoint a) const {
    const BattleEffectState& effect = battle_.effect;
    // Cells are 32 pixels wide in the texture, so cell 5, 2 starts at 160, 64. The pivot of 48, 48
    // is the middle of the 96 by 96 sprite, which makes it turn and scale about its centre.
    SpriteParams p = MakeSprite(TEX_EFFECT, 0, 0, 96, 96, params_.cellX * 32, params_.cellY * 32, 32, 32,
                                frame_.effectColour);
    p.scaleX = static_cast<float>(params_.scaleX4) / 4.0f;
    p.scaleY = static_cast<float>(params_.scaleY4) / 4.0f;
    p.flip = params_.flip;
    p.pivotX = 48;
    p.pivotY = 48;
    p.blend = frame_.effectBlend;
    for (int n = 0; n < emitters_; ++n) {
      p.rotX = effect.spinX[n];
      p.rotY = effect.spinY[n];
      p.rotZ = effect.spinZ[n];
      for (int j = 0; j < length_; ++j) {
        p.x = a.x + effect.trailX[n][j];
        p.y = a.y + effect.trailY[n][j];
        p.z = effect.trailZ[n][j];
        graphics_.DrawSprite(&p);
      }
    }
  }

  void SparksAt(AnchorPoint a) const {
    const BattleEffectState& effect = battle_.effect;
    SpriteParams p = MakeSprite(TEX_EFFECT, 0, 0, 96, 96, 64, 160, 32, 32, frame_.sparkColour);
    p.scaleX = 1.0f;
    p.scaleY = 2.5f;
    p.pivotX = 48;
    p.pivotY = 48;
    for (int n = 0; n < kEffectSparks; ++n) {
      p.x = a.x + effect.sparkX[n];
      p.y = a.y + effect.sparkY[n];
      p.z = effect.sparkZ[n];
      p.rotX = effect.sparkSpinX[n];
      p.rotY = effect.sparkSpinY[n];
      p.rotZ = effect.sparkSpinZ[n];
      graphics_.DrawSprite(&p);
    }
  }

  // An empty anchor draws nothing, so callers can pass on a lookup without testing it.
  void ParticlesAt(const std::optional<AnchorPoint>& a) const {
    if (a) ParticlesAt(*a);
  }
  void SparksAt(const std::optional<AnchorPoint>& a) const {
    if (a) SparksAt(*a);
  }

 private:
  const BattleSceneEntity& battle_;
  CDx_Gr& graphics_;
  const EffectParams& params_;
  const EffectFrameState& frame_;
  int emitters_;
  int length_;
};

// Which of the eight blocks shows this frame's action, if any.
enum class EffectBlock { kNone, kPartyOnEnemy, kPartyOnEnemies, kPartyOnAlly, kPartyOnParty,
                         kEnemyOnMember, kEnemyOnParty, kEnemyOnEnemy, kEnemyOnEnemies };

EffectBlock BlockOf(const BattleSceneEntity& battle, const SceneState& scene, const ActingBattler& acting) {
  // Validity is tested first because acting.row is used below as an index into the party or enemy
  // array.
  if (!acting.valid || scene.roundRunning != 1 || battle.battleOverTimer != 0) return EffectBlock::kNone;
  if (battle.phase == 0 && battle.phaseFrame == 0) return EffectBlock::kNone;
  // Gives 0 for one opponent, 1 for all opponents, 2 for one of the own side and 3 for the whole
  // own side. Both block arrays below are in this order.
  const int side = acting.targetsOwnSide * 2 + acting.targetsAll;  // (own side, all)
  if (!acting.enemy) {
    const PartyBattler& actor = battle.party[acting.row];
    if (actor.knockedOut != 0) return EffectBlock::kNone;
    const int command = scene.commands[acting.row];
    const bool casts = command == CMD_ITEM || (command == CMD_MAGIC && (actor.silence == 0 || battle.silenceInflicted == 1));
    if (!casts) return EffectBlock::kNone;
    // The block on all enemies runs to the end of the turn order; the others end with the round.
    const bool roundGoesOn = side == 1 ? battle.turnPosition < scene.partyCount + scene.enemyCount : battle.roundOver == 0;
    if (!roundGoesOn) return EffectBlock::kNone;
    constexpr EffectBlock kPartyBlocks[] = {EffectBlock::kPartyOnEnemy, EffectBlock::kPartyOnEnemies,
                                            EffectBlock::kPartyOnAlly, EffectBlock::kPartyOnParty};
    return side >= 0 && side < 4 ? kPartyBlocks[side] : EffectBlock::kNone;
  }
  const EnemyBattler& actor = battle.enemies[acting.row];
  if (battle.roundOver != 0 || actor.defeated != 0) return EffectBlock::kNone;
  const bool casts = (actor.isMagic[acting.slot] == 1 && actor.silence == 0) || battle.silenceInflicted == 1 ||
                     actor.isItem[acting.slot] == 1;
  if (!casts) return EffectBlock::kNone;
  constexpr EffectBlock kEnemyBlocks[] = {EffectBlock::kEnemyOnMember, EffectBlock::kEnemyOnParty,
                                          EffectBlock::kEnemyOnEnemy, EffectBlock::kEnemyOnEnemies};
  return side >= 0 && side < 4 ? kEnemyBlocks[side] : EffectBlock::kNone;
}

}  // namespace

void AdvanceActionEffects(const Records& records, const EffectParams& params, EffectFrameState& frame) {
  BattleSceneEntity& battle = records.battleScene;
  BattleEffectState& effect = battle.effect;
  const Trig trig(records.mapScene);
  const int emitters = std::clamp(params.emitters, 0, kEffectEmitters);
  // The lower limit of 1 keeps the head index at 0 or above even for a set with no trail.
  const int length = std::clamp(params.trailLength, 1, kEffectTrailPoints);
  for (int n = 0; n < emitters; ++n) {
    for (int* angle : {&effect.roll[n], &effect.yaw[n], &effect.pitch[n], &effect.spinZ[n], &effect.spinY[n],
                       &effect.spinX[n]})
      WrapAngle(*angle);
  }
  // Heads are placed first and then turned and aged by StepTrail. The restart comes last, so on
  // its frame it overwrites whatever these two made from the previous action's state.
  PlaceHeads(battle, params, trig, emitters, length - 1, frame, effect);
  for (int n = 0; n < emitters; ++n) StepTrail(params, trig, n, length, effect);
  if (RestartFrame(battle)) RestartEmitters(params, emitters, length, frame, effect);
  // The step falls quickly after a restart and settles: 192, 65, 23, 9, 4, 2, and then (2 + 4) / 3
  // stays 2. An orbit therefore starts with wide jumps and slows to a steady crawl.
  effect.orbitStep = (effect.orbitStep + 4) / 3;
  if (effect.orbitStep >= 256) effect.orbitStep -= 256;
  if (effect.orbitStep < 0) effect.orbitStep += 256;
  FadeColour(battle, frame.effectColour);
  AdvanceSparks(battle, frame, effect);
}

void DrawActionEffects(const Records& records, const EffectParams& params, const EffectFrameState& frame) {
  const BattleSceneEntity& battle = records.battleScene;
  const SceneState& scene = records.mapScene.scene;
  const ActingBattler acting = ActingBattlerOf(battle);
  const EffectBlock block = BlockOf(battle, scene, acting);
  if (block == EffectBlock::kNone) return;
  const EffectPainter paint(records, params, frame);
  const BattlerAnchors anchors(records);

  // The sparks of a reflected single-target spell come first, wherever the spell is shown.
  if (block == EffectBlock::kPartyOnAlly || block == EffectBlock::kEnemyOnEnemy) {
    const bool partyCaster = block == EffectBlock::kPartyOnAlly;
    const int kind = battle.reflectKind[0];
    // The kind is relative to the caster: 1 puts the sparks on the side facing the caster, 2 on
    // the caster's own side. That is why the same kind picks an enemy for one caster and a member
    // for the other.
    const bool onEnemy = partyCaster ? kind == 1 : kind == 2;
    if (kind == 1 || kind == 2) {
      if (onEnemy) {
        paint.SparksAt(anchors.Enemy(battle.sparkTarget));
      } else if (partyCaster) {
        paint.SparksAt(anchors.MemberWithoutRow(battle.sparkTarget));
      } else {
        paint.SparksAt(anchors.Member(battle.sparkTarget));
      }
    }
  }

  const System& system = records.system;
  // These two settings show the particles once at a fixed place and skip the battlers altogether.
  // In a 640 by 480 view they give 256, 192 near the middle and 256, 432 at the bottom.
  if (battle.effectAnchor == 1 || battle.effectAnchor == 2) {
    const int y = battle.effectAnchor == 1 ? system.viewHeight / 2 - 48 : system.viewHeight - 48;
    paint.ParticlesAt(AnchorPoint{system.viewWidth / 2 - 64, y});
    return;
  }

  const std::optional<AnchorPoint> actorAnchor = acting.enemy ? anchors.Enemy(acting.row) : anchors.Member(acting.row);
  const bool actorAble = acting.enemy ? EnemyAble(battle.enemies[acting.row]) : PartyTargetable(battle.party[acting.row]);
  const BattlerTarget target = SingleTargetOf(battle, acting);
  // Spinning and side-aimed sets are drawn around the target. Orbits and aimed projectiles are
  // drawn around the caster, from where the projectile's offsets lead to the target.
  const bool atTarget = params.spin == 1 || params.sideAim == 1;
  // The range test guards the lookup in the magic table, as the id may lie outside it.
  const bool dispel = acting.magicId >= 0 && acting.magicId < kTableCapacity &&
                      records.mapScene.magic[acting.magicId].effectType == kDispelEffect;

  auto eachMember = [&] {
    for (int p = 0; p < anchors.members(); ++p) {
      if (!PartyTargetable(battle.party[p])) continue;
      // A reflecting battler gets sparks in place of the particles, not both.
      if (battle.party[p].reflect == 1) {
        paint.SparksAt(anchors.Member(p));
      } else {
        paint.ParticlesAt(anchors.Member(p));
      }
    }
  };
  auto eachEnemy = [&] {
    for (int k = 0; k < anchors.enemies(); ++k) {
      if (!EnemyAble(battle.enemies[k])) continue;
      if (battle.enemies[k].reflect == 1) {
        paint.SparksAt(anchors.Enemy(k));
      } else {
        paint.ParticlesAt(anchors.Enemy(k));
      }
    }
  };
  // Adds the side that was not addressed, for the effect that works on both. Reflect is not looked
  // at here, so these battlers get particles either way.
  auto dispelOnMembers = [&] {
    if (!dispel) return;
    for (int p = 0; p < anchors.members(); ++p)
      if (PartyTargetable(battle.party[p])) paint.ParticlesAt(anchors.Member(p));
  };
  auto dispelOnEnemies = [&](bool memberStyleAnchor) {
    if (!dispel) return;
    for (int k = 0; k < anchors.enemies(); ++k)
      if (EnemyAble(battle.enemies[k]))
        paint.ParticlesAt(memberStyleAnchor ? anchors.EnemyAsMember(k) : anchors.Enemy(k));
  };
  // The index names the whole-side case: 0 party on enemies, 1 party on party, 2 enemy on party, 3
  // enemy on enemies. Nothing is drawn if the caster is no longer able.
  auto bouncedToCaster = [&](int whole) {
    if (battle.reflectedToCaster[whole] == 1 && actorAble) paint.ParticlesAt(actorAnchor);
  };
  auto single = [&] {
    // A set meant for the target draws nothing when there is no valid one; it does not fall back
    // to the caster.
    if (atTarget && target.valid) {
      paint.ParticlesAt(target.enemy ? anchors.Enemy(target.row) : anchors.Member(target.row));
    } else if (!atTarget) {
      paint.ParticlesAt(actorAnchor);
    }
  };

  switch (block) {
    case EffectBlock::kPartyOnEnemy:
    case EffectBlock::kPartyOnAlly:
    case EffectBlock::kEnemyOnMember:
    case EffectBlock::kEnemyOnEnemy:
      single();
      break;
    case EffectBlock::kPartyOnEnemies:
      eachEnemy();
      dispelOnMembers();
      bouncedToCaster(0);
      break;
    case EffectBlock::kPartyOnParty:
      eachMember();
      dispelOnEnemies(true);
      bouncedToCaster(1);
      break;
    case EffectBlock::kEnemyOnParty:
      eachMember();
      dispelOnEnemies(false);
      bouncedToCaster(2);
      break;
    case EffectBlock::kEnemyOnEnemies:
      eachEnemy();
      dispelOnMembers();
      bouncedToCaster(3);
      break;
    case EffectBlock::kNone:
      break;
  }
}

void RunActionEffects(const Records& records, EffectFrameState& frame) {
  // The set is held here by value for the whole frame, so advancing and drawing work with the same
  // emitter count and trail length.
  const EffectParams params = ChooseActionEffect(records.battleScene, frame);
  AdvanceActionEffects(records, params, frame);
  DrawActionEffects(records, params, frame);
}
