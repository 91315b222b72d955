/*
 * Queues the battle screen's sprites from back to front in one pass and, in a separate call, the
 * critical-hit flash. Records are read afresh on every call; what these methods write themselves
 * is the slash clock, slashTick and slashFrame in the battle record. Drawing an attacker's weapon
 * pose steps that clock and the weapon slash reads it later in the same pass, so the party has to
 * be drawn before the slash. Who acts decides the route: the acting battler gets a pose with its
 * weapon, the others plain bodies or troop pictures. Screen positions are pixels while cells and
 * table offsets are texels, joined by kScale.
 */
#include "battle_screen/battle_sprites.h"

#include "world/battle_record/battle_scene_entity.h"
#include "battle_screen/acting_battler.h"
#include "battle_screen/action_effects.h"
#include "battle_screen/battler_anchors.h"
#include "battle/record_lookup.h"
#include "engine/graphics/sprite_builder.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kHumanoidSheet = 301;        // the battle sheet of humanoid enemies
// Enemy pictures may use the texture slots from TEX_ENEMY up to the one before the glyph page;
// DrawTroopPictures skips a texture number outside that range.
constexpr int kTroopPictureLast = TEX_GLYPH_PAGE - 1;
constexpr uint32_t kShadowColour = 0x7FFFFFFF;
constexpr uint32_t kInvisible = 0x00FFFFFF;
constexpr int kWindowOpen = 8;             // the command window's counter once it is fully open
constexpr int kPosePhases = 8;             // the pose tables cover phases 0..7
constexpr int kScale = 3;                  // texels to screen pixels

struct Texels {
  int x, y, w, h;
};
constexpr Texels kSmallShadow{0, 32, 64, 16};
constexpr Texels kKnockedOutShadow{0, 48, 80, 16};
constexpr Texels kLargeShadow{0, 80, 128, 32};
constexpr Texels kTargetCursor{64, 0, 16, 16};
constexpr Texels kCommandMarker{80, 0, 16, 16};
constexpr Texels kFlash{48, 0, 16, 16};

SpriteParams UiSprite(int x, int y, int width, int height, Texels t, uint32_t colour) {
  return MakeSprite(TEX_UI, x, y, width, height, t.x, t.y, t.w, t.h, colour);
}

// Pose sets: 1 the guns (not class 35), 2 the animated weapons, 0 every other.
int PoseSetOf(int poseClass) {
  // The result indexes the pose tables of both sides and also decides how the weapon is turned and
  // whether it lies over or under the body.
  if ((poseClass >= 32 && poseClass <= 34) || (poseClass >= 36 && poseClass <= 39)) return 1;
  if (poseClass >= 48 && poseClass <= 68) return 2;
  return 0;
}

// A weapon id outside the item table is drawn as bare hands.
const ItemRecord& WeaponRecord(const MapSceneEntity& world, int weapon) {
  return ItemOrEmpty(world, weapon);
}

// The corner of quadrant q of a 512 x 512 pose or slash texture.
Texels Quadrant(int q) {
  // Callers use just x and y and supply their own cell size, so width and height stay zero. A
  // number outside 1..3 gives the top-left corner.
  switch (q) {
    case 1: return {256, 0, 0, 0};
    case 2: return {0, 256, 0, 0};
    case 3: return {256, 256, 0, 0};
    default: return {0, 0, 0, 0};
  }
}

// The frame of the animated pose set in each phase.
int AnimatedPoseFrame(int phase) {
  // The frame is added to the weapon's column in the pose texture: with column 2, phase 5 gives
  // frame 2 and reads column 4, 128 texels from the quadrant's left edge.
  if (phase == 4) return 1;
  if (phase == 5) return 2;
  if (phase == 6 || phase == 7) return 3;
  return 0;
}

// Guards a party member's id before it is added to TEX_BATTLE_SHEET or used as an index into the
// pose tables; an id outside the range draws no body.
bool IsCharacter(int id) { return id >= 0 && id < kCharacterCount; }

// Troop picture cells by size class z and frame f (offsets inside the picture's quadrant).
struct TroopCell {
  // w and h are the picture's size in texels. cursorUnit is half the width, which centres the
  // target cursor. quadrant tells whether the corner of the slot's quadrant is added as well.
  int w, h, offsetX, offsetY, cursorUnit;
  bool quadrant;
};
TroopCell TroopCellOf(int z, int f) {
  switch (z) {
    case 0: {
      // The small class does not lie on a regular grid: its frames start at (0, 0), (128, 0), (0,
      // 80) and (128, 160). A frame outside 1..3 shows the first.
      const int ox[] = {0, 128, 0, 128}, oy[] = {0, 0, 80, 160};
      const int i = f >= 1 && f <= 3 ? f : 0;
      return {64, 80, ox[i], oy[i], 32, true};
    }
    case 1: return {128, 80, 0, f == 1 ? 80 : (f == 2 ? 160 : 0), 64, true};
    case 2: return {64, 160, f == 1 ? 128 : 0, 0, 32, true};
    case 3: return {128, 160, 0, 0, 64, true};
    // An unknown size class gets the small cell, read from the battler's cell source with neither
    // a frame offset nor a quadrant.
    default: return {64, 80, 0, 0, 32, false};
  }
}

}  // namespace

CObjectZoDXBtl30::CObjectZoDXBtl30(const Records& records, EffectFrameState& effects)
    : records_(records), effects_(effects) {}

void CObjectZoDXBtl30::Queue(const SpriteParams& sprite) { records_.graphics.DrawSprite(&sprite); }

bool CObjectZoDXBtl30::PartyMemberActs() const {
  const BattleSceneEntity& b = records_.battleScene;
  // The actor is tested against the party's size and against the row array, so after a true result
  // it can index b.party.
  const SceneState& scene = records_.mapScene.scene;
  return scene.roundRunning == 1 && b.actor >= 0 && b.actor < scene.partyCount && b.actor < kPartyBattlers &&
         b.roundOver == 0;
}

bool CObjectZoDXBtl30::EnemyActs() const {
  const BattleSceneEntity& b = records_.battleScene;
  // Enemy battlers are numbered after all kPartyBattlers places, even when the party is smaller.
  // An actor number between partyCount and kPartyBattlers therefore counts for neither side.
  const SceneState& scene = records_.mapScene.scene;
  return scene.roundRunning == 1 && b.actor >= scene.partyCount && b.actor >= kPartyBattlers &&
         b.actor < kBattlerCount && b.roundOver == 0;
}

int CObjectZoDXBtl30::Troop() const {
  const int troop = records_.mapScene.scene.troopId;
  return troop >= 0 && troop < kTroopCount ? troop : -1;
}

void CObjectZoDXBtl30::DrawActorsAndEffects() {
  DrawPartyShadows();
  DrawParty();
  DrawCommandMarker();
  DrawEnemyShadows();
  // DrawTroopPictures tests EnemyActs the other way round for humanoid troops. The two tests must
  // stay opposite, or these enemies would show twice or not at all.
  if (EnemyActs()) DrawHumanoidEnemies();
  DrawTroopPictures();
  DrawWeaponSlash();
  RunActionEffects(records_, effects_);
}

void CObjectZoDXBtl30::DrawPartyShadows() {
  const BattleSceneEntity& b = records_.battleScene;
  for (int p = 0; p < kPartyBattlers; ++p) {
    const PartyBattler& row = b.party[p];
    if (row.absent != 0) continue;
    // rowOffset is in texels and screenX in pixels, hence the factor. The shadow starts 204 pixels
    // down a body 240 pixels high, so it lies at the feet.
    const int x = row.screenX + row.rowOffset * kScale, y = row.screenY + 204;
    if (row.knockedOut != 0) {
      Queue(UiSprite(x, y, 240, 48, kKnockedOutShadow, kShadowColour));
    } else {
      Queue(UiSprite(x, y, 192, 48, kSmallShadow, kShadowColour));
    }
  }
}

void CObjectZoDXBtl30::DrawPartyBody(int p) {
  const BattleSceneEntity& b = records_.battleScene;
  const PartyBattler& row = b.party[p];
  const int character = records_.mapScene.scene.partyMembers[p];
  if (row.absent != 0 || !IsCharacter(character)) return;
  // A knocked-out body has a cell 16 texels wider: at width 64 it reads 80 texels and covers 64 *
  // 3 + 48 = 240 pixels. A 32-texel cell moves 48 pixels right, which centres its 96 pixels in the
  // usual 192.
  const int down = row.knockedOut != 0 ? 1 : 0;
  const int width = b.cellWidth[p];
  SpriteParams s = MakeSprite(TEX_BATTLE_SHEET + character,
                              row.screenX + row.rowOffset * kScale + row.hitJolt + (width == 32 ? 48 : 0), row.screenY,
                              width * kScale + 48 * down, 240, b.cellSrcX[p], b.cellSrcY[p], width + 16 * down, 80,
                              row.tint);
  s.flip = row.flip;
  // The pivot is the middle of the usual 192 x 240 body and is not adjusted for narrower or wider
  // cells.
  s.pivotX = 96;
  s.pivotY = 120;
  Queue(s);
}

void CObjectZoDXBtl30::DrawPartyCursor(int p) {
  const BattleSceneEntity& b = records_.battleScene;
  const PartyBattler& row = b.party[p];
  if (row.absent != 0) return;
  if (records_.mapScene.menu.windowCounter[COUNTER_COMMAND] < kWindowOpen ||
      records_.mapScene.scene.targetChoicePending == 0 || row.cursorOn != 1)
    return;
  // The offset 72 plus half of the cursor's 48 pixels gives 96, the middle of a 192-pixel body.
  SpriteParams s = UiSprite(row.screenX + row.rowOffset * kScale + row.hitJolt + 72, row.screenY, 48, 48, kTargetCursor,
                            b.cursorColour);
  s.pivotX = 96;
  s.pivotY = 120;
  Queue(s);
}

void CObjectZoDXBtl30::DrawParty() {
  // While a member acts, the loop is split around it so that the attack pose keeps the actor's
  // place in the drawing order, over earlier positions and under later ones. Target cursors are
  // queued just when no member acts.
  if (!PartyMemberActs()) {
    for (int p = 0; p < kPartyBattlers; ++p) {
      DrawPartyBody(p);
      DrawPartyCursor(p);
    }
    return;
  }
  const int actor = records_.battleScene.actor;
  for (int p = 0; p < actor; ++p) DrawPartyBody(p);
  if (PartyPoseApplies()) {
    DrawPartyAttack();
  } else {
    DrawPartyBody(actor);
  }
  for (int p = actor + 1; p < kPartyBattlers; ++p) DrawPartyBody(p);
}

bool CObjectZoDXBtl30::PartyPoseApplies() const {
  const BattleSceneEntity& b = records_.battleScene;
  // The pose needs a standing actor in a battle that is still undecided, whose command is a plain
  // attack or a technique, that is, magic with an id from kTechniqueMagicIdMin up. Otherwise
  // DrawParty falls back to the plain body.
  if (!PartyMemberActs() || b.battleOverTimer != 0) return false;
  const ActingBattler acting = ActingBattlerOf(b);
  if (!acting.valid || b.party[acting.row].knockedOut != 0) return false;
  const int command = records_.mapScene.scene.commands[acting.row];
  return command == CMD_ATTACK || (command == CMD_MAGIC && acting.magicId >= kTechniqueMagicIdMin);
}

// The clock counts through phases 4 and 5. Every fourth call moves on one frame: ticks 1, 2, 3,
// then frame 1 with tick 0. Phases 6 and 7 set both back to zero, so the next attack starts at
// frame 0. It must run at most once per screen frame, or the slash plays too fast; the party and
// enemy attack paths exclude each other.
void CObjectZoDXBtl30::StepSlashClock() {
  BattleSceneEntity& b = records_.battleScene;
  if (b.phase < 4 || b.phase > 7) return;
  if (++b.slashTick > 3) {
    ++b.slashFrame;
    b.slashTick = 0;
  }
  if (b.phase == 6 || b.phase == 7) b.slashFrame = b.slashTick = 0;
}

void CObjectZoDXBtl30::DrawPartyAttack() {
  BattleSceneEntity& b = records_.battleScene;
  StepSlashClock();
  // The first frame of phase 0 still shows the plain body. The range check also protects the pose
  // and swing tables, which are indexed by phase.
  const bool posing = b.phase >= 0 && b.phase < kPosePhases && !(b.phase == 0 && b.phaseFrame == 0);
  const int p = b.actor;
  const PartyBattler& row = b.party[p];
  const int character = records_.mapScene.scene.partyMembers[p];
  if (!posing || !IsCharacter(character)) {
    DrawActingPartyMember();
    return;
  }
  const int set = PoseSetOf(WeaponRecord(records_.mapScene, row.weapon).poseClass);
  const PoseSet& poses = records_.mapScene.battlePoses.party[set];
  const Texels corner = Quadrant(row.poseCell[PARTY_POSE_SHEET]);
  const int column = row.poseCell[PARTY_POSE_COLUMN] + (set == 2 ? AnimatedPoseFrame(b.phase) : 0);
  SpriteParams pose = MakeSprite(TEX_ATTACK_POSE, row.rowOffset * kScale + poses.x[character][b.phase] * kScale + row.screenX,
                                 poses.y[character][b.phase] * kScale + row.screenY, 96, 240,
                                 corner.x + column * 32, corner.y + row.poseCell[PARTY_POSE_ROW] * 80, 32, 80);
  pose.pivotX = 48;
  pose.pivotY = 120;
  // Guns have one fixed turn, set 0 takes its turn from the swing table by phase, and the animated
  // set is not turned, its motion coming from the changing frames.
  pose.rotZ = set == 1 ? 192 : (set == 0 ? records_.mapScene.battlePoses.partySwing[b.phase] : 0);
  // Set 0 lies over the body, the other two sets under it. With weapon 0 this branch queues the
  // body alone.
  if (set == 0) {
    DrawActingPartyMember();
    if (row.weapon != 0) Queue(pose);
  } else {
    Queue(pose);
    DrawActingPartyMember();
  }
}

void CObjectZoDXBtl30::DrawActingPartyMember() {
  const BattleSceneEntity& b = records_.battleScene;
  // This method is public, so it checks the actor's range itself. Unlike DrawPartyBody it ignores
  // cellWidth and reads 64 texels, or 80 when knocked out.
  if (b.actor < 0 || b.actor >= kPartyBattlers) return;
  const PartyBattler& row = b.party[b.actor];
  const int character = records_.mapScene.scene.partyMembers[b.actor];
  if (row.absent != 0 || !IsCharacter(character)) return;
  const bool down = row.knockedOut != 0;
  SpriteParams s = MakeSprite(TEX_BATTLE_SHEET + character, row.screenX + row.rowOffset * kScale + row.hitJolt,
                              row.screenY, down ? 240 : 192, 240, b.cellSrcX[b.actor], b.cellSrcY[b.actor],
                              down ? 80 : 64, 80, row.tint);
  s.flip = row.flip;
  s.pivotX = 96;
  s.pivotY = 120;
  Queue(s);
}

void CObjectZoDXBtl30::DrawCommandMarker() {
  const BattleSceneEntity& b = records_.battleScene;
  const MapSceneEntity& world = records_.mapScene;
  // The marker shows between rounds, once the command window is fully open. A commandMember
  // outside the party places draws nothing.
  if (world.menu.windowCounter[COUNTER_COMMAND] < kWindowOpen || world.scene.roundRunning != 0) return;
  if (b.commandMember < 0 || b.commandMember >= kPartyBattlers) return;
  const PartyBattler& row = b.party[b.commandMember];
  SpriteParams s = UiSprite(row.screenX + row.rowOffset * kScale + row.hitJolt + 66, row.screenY, 48, 48,
                            kCommandMarker, b.cursorColour);
  s.pivotX = 96;
  s.pivotY = 120;
  Queue(s);
}

// The shadow's colour is the enemy's tint shifted right by one: 0xFFFFFFFF becomes 0x7FFFFFFF, the
// same as the party's shadows. The shift clears the top alpha bit, so a shadow stays at about half
// opacity or below.
void CObjectZoDXBtl30::DrawEnemyShadows() {
  const BattleSceneEntity& b = records_.battleScene;
  const int troop = Troop();
  if (troop < 0) return;
  const BattlerAnchors anchors(records_);
  for (int k = 0; k < anchors.enemies(); ++k) {
    const EnemyBattler& row = b.enemies[k];
    Texels block{0, 0, 0, 0};
    int d = 0;
    // d is the shadow's distance in texels below the top of the picture. Class 0 gives (64 + 4) *
    // 3 = 204 pixels, as for party members; the tall classes 2 and 3 add 80 to classes 0 and 1. An
    // unknown class leaves a block of zero size.
    switch (records_.mapScene.scene.enemySize[troop][k]) {
      case 0: block = kSmallShadow, d = 64; break;
      case 1: block = kLargeShadow, d = 56; break;
      case 2: block = kSmallShadow, d = 144; break;
      case 3: block = kLargeShadow, d = 136; break;
      default: break;
    }
    // The shadow fades with its enemy.
    Queue(UiSprite(row.screenX, row.screenY + (d + 4) * kScale, block.w * kScale, block.h * kScale, block,
                   row.tint >> 1));
  }
}

void CObjectZoDXBtl30::DrawHumanoidBody(int k) {
  const BattleSceneEntity& b = records_.battleScene;
  const EnemyBattler& row = b.enemies[k];
  if (row.absent != 0) return;
  // Enemy rows are indexed by slot, but the cell arrays by battler number, where the party places
  // come first. Using k for both would read a party member's cell.
  const int i = BattlerOfEnemySlot(k);
  const int down = row.defeated != 0 ? 1 : 0;
  const int width = b.cellWidth[i];
  SpriteParams s = MakeSprite(kHumanoidSheet, row.screenX + (width == 32 ? 48 : 0), row.screenY,
                              (width + 16 * down) * kScale, 240, b.cellSrcX[i], b.cellSrcY[i], width + 16 * down, 80,
                              row.tint);
  s.flip = row.flip;
  s.pivotX = 96;
  s.pivotY = 120;
  Queue(s);
}

void CObjectZoDXBtl30::DrawHumanoidEnemies() {
  const int troop = Troop();
  if (troop < 0 || records_.mapScene.scene.troopKind[troop] != TROOP_HUMANOID) return;
  const BattlerAnchors anchors(records_);
  // The caller has tested EnemyActs, so the actor maps to an enemy slot. The acting enemy is drawn
  // in its own turn of the loop and so keeps its place in the drawing order.
  const int acting = EnemySlotOfBattler(records_.battleScene.actor);
  for (int k = 0; k < anchors.enemies(); ++k) {
    if (k != acting) {
      DrawHumanoidBody(k);
    } else if (EnemyPoseApplies()) {
      DrawEnemyAttack();
    } else {
      DrawHumanoidBody(k);
    }
  }
}

bool CObjectZoDXBtl30::EnemyPoseApplies() const {
  const BattleSceneEntity& b = records_.battleScene;
  if (!EnemyActs() || b.battleOverTimer != 0) return false;
  const ActingBattler acting = ActingBattlerOf(b);
  if (!acting.valid) return false;
  const EnemyBattler& row = b.enemies[acting.row];
  if (row.defeated != 0) return false;
  // acting.slot picks which of the enemy's actions is under way. A technique aimed at the enemy's
  // own side keeps the plain body, a condition that PartyPoseApplies does not have.
  return row.isAttack[acting.slot] == 1 ||
         (row.isMagic[acting.slot] == 1 && acting.magicId >= kTechniqueMagicIdMin && acting.targetsOwnSide == 0);
}

void CObjectZoDXBtl30::DrawEnemyAttack() {
  BattleSceneEntity& b = records_.battleScene;
  StepSlashClock();
  const bool posing = b.phase >= 0 && b.phase < kPosePhases && !(b.phase == 0 && b.phaseFrame == 0);
  // The slot finds the enemy's row and also stands in as the pose table row when actorEnemy lies
  // outside the enemy slots.
  const int slot = EnemySlotOfBattler(b.actor);
  if (!posing) {
    DrawActingEnemy();
    return;
  }
  const EnemyBattler& row = b.enemies[slot];
  const int set = PoseSetOf(WeaponRecord(records_.mapScene, row.weapon).poseClass);
  // The pose table row is the acting slot as the sequencer names it.
  const int tableRow = b.actorEnemy >= 0 && b.actorEnemy < kEnemyBattlers ? b.actorEnemy : slot;
  const PoseSet& poses = records_.mapScene.battlePoses.enemy[set];
  const Texels corner = Quadrant(row.poseCell[ENEMY_POSE_SHEET]);
  const int column = row.poseCell[ENEMY_POSE_COLUMN] + (set == 2 ? AnimatedPoseFrame(b.phase) : 0);
  SpriteParams pose = MakeSprite(TEX_ATTACK_POSE, poses.x[tableRow][b.phase] * kScale + row.screenX,
                                 poses.y[tableRow][b.phase] * kScale + row.screenY, 96, 240, corner.x + column * 32,
                                 corner.y + row.poseCell[ENEMY_POSE_ROW] * 80, 32, 80);
  pose.pivotX = 48;
  pose.pivotY = 120;
  pose.flip = row.flip;
  pose.rotZ = set == 1 ? 64 : (set == 0 ? records_.mapScene.battlePoses.enemySwing[b.phase] : 0);
  if (set == 0) {
    DrawActingEnemy();
    if (row.weapon != 0) Queue(pose);
  } else {
    Queue(pose);
    DrawActingEnemy();
  }
}

void CObjectZoDXBtl30::DrawActingEnemy() {
  const BattleSceneEntity& b = records_.battleScene;
  // The range test has to come before EnemySlotOfBattler, whose result indexes b.enemies directly.
  if (b.actor < kPartyBattlers || b.actor >= kBattlerCount) return;
  const EnemyBattler& row = b.enemies[EnemySlotOfBattler(b.actor)];
  if (row.absent != 0) return;
  const bool down = row.defeated != 0;
  SpriteParams s = MakeSprite(kHumanoidSheet, row.screenX, row.screenY, down ? 240 : 192, 240, b.cellSrcX[b.actor],
                              b.cellSrcY[b.actor], down ? 80 : 64, 80, row.tint);
  s.flip = row.flip;
  s.pivotX = 96;
  s.pivotY = 120;
  Queue(s);
}

void CObjectZoDXBtl30::DrawTroopPictures() {
  const BattleSceneEntity& b = records_.battleScene;
  const SceneState& scene = records_.mapScene.scene;
  const int troop = Troop();
  if (troop < 0) return;
  const int kind = scene.troopKind[troop];
  // Humanoid enemies are drawn as bodies while one of them acts, and as their troop's
  // pictures whenever none does, so every slot shows once in every frame.
  const bool humanoid = kind == TROOP_HUMANOID;
  if (!(kind == TROOP_MONSTERS || kind == TROOP_DEATH_IMMUNE || (humanoid && !EnemyActs()))) return;
  const bool cursors =
      records_.mapScene.menu.windowCounter[COUNTER_COMMAND] >= kWindowOpen && scene.targetChoicePending != 0;
  const BattlerAnchors anchors(records_);
  for (int k = 0; k < anchors.enemies(); ++k) {
    const EnemyBattler& row = b.enemies[k];
    const TroopCell cell = TroopCellOf(scene.enemySize[troop][k], scene.enemyFrame[troop][k]);
    // The battler's cell source is the base. Humanoid pictures use it unchanged; the other kinds
    // add the frame's offset and the quadrant's corner. Size class 1, frame 2, quadrant 3 adds (0,
    // 160) and (256, 256), so a zero base reads from (256, 416).
    int srcX = b.cellSrcX[BattlerOfEnemySlot(k)], srcY = b.cellSrcY[BattlerOfEnemySlot(k)];
    if (!humanoid) {
      srcX += cell.offsetX;
      srcY += cell.offsetY;
      if (cell.quadrant) {
        const Texels corner = Quadrant(scene.enemyQuadrant[troop][k]);
        srcX += corner.x;
        srcY += corner.y;
      }
    }
    const int texture = scene.enemyTexture[troop][k];
    if (texture >= TEX_ENEMY && texture <= kTroopPictureLast) {
      SpriteParams s = MakeSprite(texture, row.screenX + row.hitJolt, row.screenY, cell.w * kScale, cell.h * kScale,
                                  srcX, srcY, cell.w, cell.h, row.tint);
      s.flip = row.flip;
      s.pivotX = 96;
      s.pivotY = 120;
      Queue(s);
    }
    // This does not depend on the texture test above, so a slot whose picture is skipped can still
    // carry a cursor. For a picture 128 texels wide, 64 * 3 - 24 = 168 puts the cursor's middle at
    // 192, half of 384 pixels.
    if (cursors && row.targetHighlight == 1) {
      SpriteParams s = UiSprite(row.screenX + row.hitJolt + cell.cursorUnit * kScale - 24, row.screenY + 48, 48, 48,
                                kTargetCursor, b.cursorColour);
      s.flip = row.flip;
      s.pivotX = 48;
      s.pivotY = 24;
      Queue(s);
    }
  }
}

void CObjectZoDXBtl30::DrawWeaponSlash() {
  const BattleSceneEntity& b = records_.battleScene;
  if (!PartyMemberActs() || b.battleOverTimer != 0) return;
  const ActingBattler acting = ActingBattlerOf(b);
  if (!acting.valid) return;
  const PartyBattler& actor = b.party[acting.row];
  // Techniques show the weapon pose but have no slash. The phase is not tested here, so slashFrame
  // alone decides which part of the sheet is shown during the action.
  if (actor.knockedOut != 0 || records_.mapScene.scene.commands[acting.row] != CMD_ATTACK) return;
  const int set = PoseSetOf(WeaponRecord(records_.mapScene, actor.weapon).poseClass);
  // The slash runs 4 frames of 32 texels, frame 0 sitting just left of its column (the
  // sampler wraps).
  const Texels corner = Quadrant(actor.poseCell[PARTY_SLASH_SHEET]);
  // With slash column 1 and frame 2 this is 128 + 64 - 32 = 160 texels right of the quadrant's
  // corner.
  const int srcX = corner.x + actor.poseCell[PARTY_SLASH_COLUMN] * 128 + b.slashFrame * 32 - 32;
  const int srcY = corner.y + actor.poseCell[PARTY_SLASH_ROW] * 80;
  const BattlerTarget target = SingleTargetOf(b, acting);
  if (!target.valid) return;
  const int cellOf = BattlerOfEnemySlot(target.row);
  if (target.enemy) {
    const EnemyBattler& row = b.enemies[target.row];
    // a and c centre the slash on larger bodies, in texels. A picture 128 wide is 64 wider than
    // the small one, so the slash moves 32 right; one 160 high is 80 higher, so it moves 40 down.
    int a = 0, c = 0;
    switch (EnemySizeOf(records_, target.row)) {
      case 1: a = 32; break;
      case 2: c = 40; break;
      case 3: a = 32, c = 40; break;
      default: break;
    }
    SpriteParams s = MakeSprite(TEX_WEAPON_SLASH, row.screenX + a * kScale + 39, row.screenY + c * kScale + 39, 96, 240,
                                srcX + b.cellSrcX[cellOf], srcY + b.cellSrcY[cellOf], 32, 80);
    s.pivotX = 48;
    s.pivotY = 120;
    s.rotZ = set == 0 ? 32 : 64;
    Queue(s);
  } else {
    const PartyBattler& row = b.party[target.row];
    SpriteParams s = MakeSprite(TEX_WEAPON_SLASH, row.screenX + row.rowOffset * kScale + 39, row.screenY + 39, 96, 240,
                                srcX + b.cellSrcX[cellOf], srcY + b.cellSrcY[cellOf], 32, 80);
    s.flip = FLIP_H;
    s.pivotX = 48;
    s.pivotY = 120;
    // These turns are 256 less the ones used against an enemy: 32 becomes 224 and 64 becomes 192.
    s.rotZ = set == 0 ? 224 : 192;
    Queue(s);
  }
}

bool CObjectZoDXBtl30::CriticalHitLanded() const {
  const BattleSceneEntity& b = records_.battleScene;
  const ActingBattler acting = ActingBattlerOf(b);
  if (!acting.valid) return false;
  const BattlerTarget target = SingleTargetOf(b, acting);
  if (!target.valid) return false;
  // The hit mark stands on the target's row, the critical and success marks on the attacker's. All
  // of them must be set, so a critical attack that misses gives no flash.
  const int targetHit = target.enemy ? b.enemies[target.row].hitAsTarget : b.party[target.row].hitAsTarget;
  if (acting.enemy) {
    const EnemyBattler& e = b.enemies[acting.row];
    return e.isAttack[acting.slot] == 1 && e.critical == 1 && e.actionSucceeded == 1 && targetHit == 1;
  }
  const PartyBattler& p = b.party[acting.row];
  return records_.mapScene.scene.commands[acting.row] == CMD_ATTACK && p.critical == 1 && p.actionSucceeded == 1 &&
         targetHit == 1;
}

void CObjectZoDXBtl30::DrawCriticalHitFlash() {
  const BattleSceneEntity& b = records_.battleScene;
  // Outside a running round, or once the battle-over timer has started, not even the placeholder
  // is queued.
  if (records_.mapScene.scene.roundRunning != 1 || b.roundOver != 0 || b.battleOverTimer != 0) return;
  // The first frame of phase 6 is the one moment tested; there a 16 x 16 block is stretched over
  // the whole screen.
  if (b.phase == 6 && b.phaseFrame == 0 && CriticalHitLanded()) {
    Queue(UiSprite(0, 0, records_.system.screenWidth, records_.system.screenHeight, kFlash, kOpaqueWhite));
    return;
  }
  // The same count of sprites in every frame of a round.
  SpriteParams placeholder{};
  placeholder.color = kInvisible;
  placeholder.texture = TEX_UI;
  Queue(placeholder);
}
