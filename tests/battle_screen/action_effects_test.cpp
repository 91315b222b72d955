// The action effects: how the particle systems move, restart and fade, and what the eight
// drawing blocks queue, read back from the sprite batch.
#include <gtest/gtest.h>

#include "battle_screen/action_effect_choice.h"
#include "battle_screen/action_effects.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/sprite_vertices.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "tests/battle_screen/battle_screen_fixture.h"
#include "world/map_scene_entity.h"

namespace battle_screen_test {
namespace {

constexpr int kOrbitSpell = 4;        // 4 emitters, 96 points, orbit
constexpr int kBlendSpell = 51;       // drawn with the destination-colour blend
constexpr int kThrownSpell = 89;      // a projectile of 2 x 10, mirrored when an enemy throws it
constexpr int kSideSpell = 94;        // a projectile that flies sideways
constexpr int kShrinkingSpell = 95;   // its particles shrink with the size counter
constexpr int kTwoStageSpell = 75;
constexpr int kTechniqueWithoutSet = 87;
constexpr int kDispel = 20;
// Turned sprites keep their centre on the pivot but for the renderer's vertex depth of 0.5,
// which the turns about X and Y fold into the screen position.
constexpr double kNear = 1.0;

class ActionEffectsTest : public BattleScreenTest {
 protected:
  // Member `caster` casts `spell` at (own side, whole side).
  void PartyCasts(int caster, int spell, int ownSide, int all) {
    scene().commands[caster] = CMD_MAGIC;
    PartyBattler& row = battle().party[caster];
    row.magicId[0] = spell;
    row.targetsOwnSide[0] = ownSide;
    row.targetsAll[0] = all;
    StartTurn(caster, 0, 1);
  }
  void EnemyCasts(int slot, int spell, int ownSide, int all) {
    EnemyBattler& row = battle().enemies[slot];
    row.isMagic[0] = 1;
    row.magicId[0] = spell;
    row.targetsOwnSide[0] = ownSide;
    row.targetsAll[0] = all;
    StartTurn(BattlerOfEnemySlot(slot), 0, 1);
  }
  // One battle frame of the effects at this phase and frame; the particles and sparks it drew.
  std::vector<QueuedSprite> Frame(int phase, int phaseFrame) {
    battle().phase = phase;
    battle().phaseFrame = phaseFrame;
    ClearBatch();
    RunActionEffects(records(), effects());
    return OfTexture(Batch(), TEX_EFFECT);
  }
  // Frames 0..7 of phases first..last.
  void Phases(int first, int last) {
    for (int phase = first; phase <= last; ++phase)
      for (int f = 0; f < 8; ++f) Frame(phase, f);
  }
  static size_t Sparks(const std::vector<QueuedSprite>& sprites) {
    size_t n = 0;
    for (const QueuedSprite& s : sprites) n += s.srcX == 64 && s.srcY == 160 ? 1 : 0;
    return n;
  }
  const BattleEffectState& state() { return battle().effect; }
};

TEST_F(ActionEffectsTest, EachTargetOfAWholeSideSpellShowsEmittersTimesTrail) {
  struct Case {
    const char* what;
    void (*change)(BattleSceneEntity&, MapSceneEntity&);
    size_t particles, sparks;
  };
  const size_t perTarget = 4 * 96;
  const Case cases[] = {
      {"six enemies", [](BattleSceneEntity&, MapSceneEntity&) {}, 6 * perTarget, 0},
      {"one reflects", [](BattleSceneEntity& b, MapSceneEntity&) { b.enemies[2].reflect = 1; }, 5 * perTarget, 4},
      {"one defeated, one absent",
       [](BattleSceneEntity& b, MapSceneEntity&) { b.enemies[1].defeated = 1, b.enemies[5].absent = 1; },
       4 * perTarget, 0},
      {"bounced to the caster", [](BattleSceneEntity& b, MapSceneEntity&) { b.reflectedToCaster[0] = 1; },
       7 * perTarget, 0},
      {"a dispel", [](BattleSceneEntity&, MapSceneEntity& w) { w.magic[kOrbitSpell].effectType = kDispel; },
       11 * perTarget, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (EnemyBattler& row : battle().enemies) row.reflect = row.defeated = row.absent = 0;
    battle().reflectedToCaster[0] = 0;
    world().magic[kOrbitSpell].effectType = 0;
    PartyCasts(0, kOrbitSpell, 0, 1);
    c.change(battle(), world());
    const auto sprites = Frame(0, 1);
    EXPECT_EQ(sprites.size() - Sparks(sprites), c.particles);
    EXPECT_EQ(Sparks(sprites), c.sparks);
  }
}

TEST_F(ActionEffectsTest, LargestEffectFitsTheBatch) {
  // A dispel on the whole party: five members, six enemies and the caster.
  world().magic[kOrbitSpell].effectType = kDispel;
  PartyCasts(0, kOrbitSpell, 1, 1);
  battle().reflectedToCaster[1] = 1;
  ClearBatch();
  const auto sprites = OfTexture(DrawPass(), TEX_EFFECT);
  EXPECT_EQ(sprites.size(), 12u * 4u * 96u);
  EXPECT_LT(records().graphics.spriteCount, static_cast<uint32_t>(kSpritesDrawn));
}

TEST_F(ActionEffectsTest, NothingShowsBeforeTheTurnOrWithoutAnEffect) {
  PartyCasts(0, kOrbitSpell, 0, 0);
  EXPECT_TRUE(Frame(0, 0).empty());
  EXPECT_EQ(Frame(0, 1).size(), 384u);
  battle().costLacking = 1;
  EXPECT_TRUE(Frame(0, 2).empty());
  battle().costLacking = 0;
  battle().party[0].magicId[0] = 0;
  battle().party[0].itemId[0] = 5;
  scene().commands[0] = CMD_ITEM;
  EXPECT_EQ(Frame(0, 3).size(), 4u * 15u);  // the item set
  battle().actionFailed = 1;
  EXPECT_TRUE(Frame(0, 4).empty());
  battle().actionFailed = 0;
  battle().party[0].silence = 1;  // silenced casters show nothing; items still do
  EXPECT_EQ(Frame(0, 5).size(), 60u);
  scene().commands[0] = CMD_MAGIC;
  EXPECT_TRUE(Frame(0, 6).empty());
}

TEST_F(ActionEffectsTest, RestartHidesTheTrailThenOnePointEntersEachFrame) {
  PartyCasts(0, kOrbitSpell, 0, 0);
  Frame(0, 1);
  for (int j = 0; j < 96; ++j) {
    ASSERT_EQ(state().trailX[0][j], -2048);
    ASSERT_EQ(state().trailY[3][j], -1536);
  }
  for (int frame = 2; frame < 8; ++frame) {
    Frame(0, frame);
    int hidden = 0;
    for (int j = 0; j < 96; ++j) hidden += state().trailX[1][j] == -2048 ? 1 : 0;
    // The head is written at the last point and moved one place older at once.
    EXPECT_EQ(hidden, 96 - frame) << frame;
  }
}

TEST_F(ActionEffectsTest, OrbitTurnsFastOnTheRestartThenSettles) {
  PartyCasts(0, kOrbitSpell, 0, 0);
  Frame(0, 1);
  EXPECT_EQ(state().orbitStep, 65);
  EXPECT_EQ(state().originX, 36);  // the set's radius
  const int expected[] = {23, 9, 4, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    Frame(0, 2 + i);
    EXPECT_EQ(state().orbitStep, expected[i]) << i;
  }
}

TEST_F(ActionEffectsTest, ParticlesFadeFromPhaseNineAndComeBackWithTheNextTurn) {
  PartyCasts(0, kOrbitSpell, 0, 0);
  Frame(0, 1);
  Phases(1, 8);
  EXPECT_EQ(effects().effectColour, 0x7EFFFFFFu);
  uint32_t alpha = 0x7E;
  for (int frame = 0; frame < 21; ++frame) {
    const auto sprites = Frame(9 + frame / 8, frame % 8);
    alpha -= 6;
    ASSERT_EQ(effects().effectColour, (alpha << 24) | 0x00FFFFFFu) << frame;
    ASSERT_EQ(effects().sparkColour, effects().effectColour);
    ASSERT_EQ(sprites.front().colour, effects().effectColour);
  }
  Frame(11, 6);
  EXPECT_EQ(effects().effectColour, 0x00FFFFFFu);
  Frame(0, 1);
  EXPECT_EQ(effects().effectColour, 0x7EFFFFFFu);
}

TEST_F(ActionEffectsTest, WholeSideProjectilesFlyLeftAndSingleOnesAtTheirTarget) {
  PartyCasts(2, kThrownSpell, 0, 1);
  Phases(0, 4);
  EXPECT_EQ(effects().projectileX, 0.0);  // a projectile waits for phase 5
  Frame(5, 0);
  EXPECT_DOUBLE_EQ(effects().projectileX, -32.0);
  EXPECT_EQ(state().originX, -32);
  EXPECT_EQ(state().trailX[1][9], -32);
  Frame(5, 1);
  EXPECT_EQ(state().originX, -64);

  // An enemy at the left throws at the member level with it on the right.
  EnemyCasts(1, kThrownSpell, 0, 0);
  battle().enemies[1].partyTarget[0] = 3;
  battle().party[3].screenY = battle().enemies[1].screenY;
  Frame(5, 0);
  EXPECT_EQ(state().originX, 32);
  const auto sprites = Frame(5, 1);
  EXPECT_EQ(state().originX, 64);
  ASSERT_EQ(sprites.size(), 2u * 10u);
  EXPECT_TRUE(sprites.front().mirrored);  // mirrored when an enemy throws it
  // Without side aim it is drawn from the thrower's body.
  const EnemyBattler& thrower = battle().enemies[1];
  EXPECT_NEAR(sprites.back().centreX, thrower.screenX + 3 * 48 + 64 + 48, kNear);

  // Side aim flies right only at the whole party.
  PartyCasts(0, kSideSpell, 1, 1);
  Frame(5, 0);
  EXPECT_DOUBLE_EQ(effects().projectileX, 32.0);
  PartyCasts(0, kSideSpell, 0, 1);
  Frame(5, 0);
  EXPECT_DOUBLE_EQ(effects().projectileX, -32.0);
}

TEST_F(ActionEffectsTest, ReflectedSingleSpellShowsSparksOnTheReflectorEvenAtAScreenAnchor) {
  PartyCasts(0, kOrbitSpell, 1, 0);
  battle().party[0].allyTarget[0] = 2;
  battle().reflectKind[0] = 1;
  battle().sparkTarget = 4;
  auto sprites = Frame(0, 1);
  ASSERT_EQ(Sparks(sprites), 4u);
  const EnemyBattler& reflector = battle().enemies[4];  // size class 0: anchor (16, 32)
  for (int n = 0; n < 4; ++n) {
    EXPECT_NEAR(sprites[n].centreX, reflector.screenX + 48 - 2048 + 48, kNear);  // off screen on the restart
  }
  sprites = Frame(0, 2);
  EXPECT_NEAR(sprites[0].centreX, reflector.screenX + 48 + 48, kNear);
  EXPECT_NEAR(sprites[0].centreY, reflector.screenY + 96 + 48, kNear);
  EXPECT_EQ(sprites.size(), 4u + 384u);

  battle().effectAnchor = 1;
  sprites = Frame(0, 3);
  ASSERT_EQ(sprites.size(), 4u + 384u);
  const System& system = records().system;
  const QueuedSprite& head = sprites.back();
  EXPECT_NEAR(head.centreX, system.viewWidth / 2 - 64 + state().trailX[3][95] + 48, kNear);
  EXPECT_NEAR(head.centreY, system.viewHeight / 2 - 48 + state().trailY[3][95] + 48, kNear);
}

TEST_F(ActionEffectsTest, BlendOfABlendRowStaysForActionsWithoutARow) {
  PartyCasts(0, kBlendSpell, 0, 0);
  auto sprites = Frame(0, 1);
  ASSERT_FALSE(sprites.empty());
  for (const QueuedSprite& s : sprites) ASSERT_EQ(s.blend, BLEND_DEST_COLOR);
  PartyCasts(0, kTechniqueWithoutSet, 0, 0);
  sprites = Frame(0, 1);
  ASSERT_EQ(sprites.size(), 384u);  // the default set
  EXPECT_EQ(sprites.front().blend, BLEND_DEST_COLOR);
  // The renderer draws them with the destination-colour state, whatever their colour.
  EXPECT_EQ(SelectBlendState(sprites.front().colour, sprites.front().blend), 5);
  PartyCasts(0, kOrbitSpell, 0, 0);
  sprites = Frame(0, 1);
  EXPECT_EQ(sprites.front().blend, BLEND_NORMAL);
  EXPECT_EQ(SelectBlendState(sprites.front().colour, sprites.front().blend), 1);  // translucent
}

TEST_F(ActionEffectsTest, IdsOutsideTheTableShowTheDefaultSet) {
  for (int id : {119, 500, 4999, 100000, -3}) {
    SCOPED_TRACE(id);
    PartyCasts(0, id, 0, 0);
    EXPECT_EQ(Frame(0, 1).size(), 384u);
    EXPECT_EQ(state().originX, 144);  // the default set's radius
  }
}

TEST_F(ActionEffectsTest, SizeCounterShrinksAShrinkingSetToNothingByTheEndOfTheTurn) {
  effects().sizeStep = 7;  // left by an earlier turn
  PartyCasts(0, kShrinkingSpell, 0, 0);
  battle().party[0].enemyTarget[0] = 1;
  Frame(0, 1);
  EXPECT_EQ(effects().sizeStep, 0);
  Phases(1, 5);
  EXPECT_EQ(effects().sizeStep, 0);
  Phases(6, 10);
  EXPECT_EQ(effects().sizeStep, 10);
  const EffectParams params = ChooseActionEffect(battle(), effects());
  EXPECT_EQ(params.scaleX4, 2);
  for (int f = 1; f < 8; ++f) Frame(11, f);
  EXPECT_EQ(effects().sizeStep, 12);
}

TEST_F(ActionEffectsTest, SecondStageStartsFromACleanTrail) {
  PartyCasts(0, kTwoStageSpell, 0, 0);
  Frame(0, 1);
  Phases(1, 4);
  EXPECT_NE(state().trailX[0][9], -2048);
  battle().phase = 5;
  battle().phaseFrame = 0;
  const EffectParams params = ChooseActionEffect(battle(), effects());
  EXPECT_EQ(params.trailLength, 96);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(state().yaw[n], 64 * n);
    EXPECT_EQ(state().trailX[n][50], -2048);
  }
  EXPECT_EQ(state().orbitStep, 192);
}

TEST_F(ActionEffectsTest, EffectsKeepMovingWhileCommandsAreEntered) {
  PartyCasts(0, kOrbitSpell, 0, 0);
  Frame(0, 1);
  scene().roundRunning = 0;
  const int yaw = state().yaw[0];
  EXPECT_TRUE(Frame(3, 0).empty());
  EXPECT_EQ(state().yaw[0], yaw + 11);  // rule R2 still turns the emitters
}

}  // namespace
}  // namespace battle_screen_test
