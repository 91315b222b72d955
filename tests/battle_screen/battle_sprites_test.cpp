// The battlers' drawing pass, read back from the frame's sprite batch.
#include <gtest/gtest.h>

#include "battle_screen/battle_sprites.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "tests/battle_screen/battle_screen_fixture.h"
#include "world/map_scene_entity.h"

namespace battle_screen_test {
namespace {

constexpr int kHumanoidSheet = 301;
// Body sheets are numbered by character, so the position is offset by the first party character.
int SheetOf(int position) { return TEX_BATTLE_SHEET + kPartyFirstCharacter + position; }

using BattleSpritesTest = BattleScreenTest;

TEST_F(BattleSpritesTest, WhileCommandsAreEnteredShadowsBodiesThenEnemiesInLayers) {
  // Only member 1 steps out of the row: 16 * 3 = 48 pixels, which both its shadow and its body
  // must follow.
  battle().party[1].rowOffset = 16;
  const auto batch = DrawPass();
  // 5 shadows, 5 bodies, 6 enemy shadows, 6 troop pictures; no effects outside a round.
  ASSERT_EQ(batch.size(), 22u);
  // The batch is in drawing order, so indices tell the layers apart: 0 to 4 are shadows, 5 to 9
  // bodies, 10 to 15 enemy shadows and 16 to 21 pictures. Texels are drawn three times as large,
  // so a 64 texel cell is 192 pixels wide.
  for (int p = 0; p < 5; ++p) {
    const PartyBattler& row = battle().party[p];
    const QueuedSprite& shadow = batch[p];
    EXPECT_EQ(shadow.texture, TEX_UI);
    EXPECT_EQ(shadow.colour, 0x7FFFFFFFu);
    EXPECT_EQ(shadow.left, row.screenX + row.rowOffset * 3);
    EXPECT_EQ(shadow.top, row.screenY + 204);
    EXPECT_EQ(shadow.width(), 192);
    EXPECT_EQ((std::array{shadow.srcX, shadow.srcY, shadow.srcW, shadow.srcH}), (std::array{0, 32, 64, 16}));
    const QueuedSprite& body = batch[5 + p];
    EXPECT_EQ(body.texture, SheetOf(p));
    EXPECT_EQ(body.left, row.screenX + row.rowOffset * 3);
    EXPECT_EQ(body.top, row.screenY);
    EXPECT_EQ(body.width(), 192);
    EXPECT_EQ(body.height(), 240);
    EXPECT_EQ(body.srcW, 64);
  }
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(batch[10 + k].texture, TEX_UI) << k;
    EXPECT_EQ(batch[16 + k].texture, TEX_ENEMY + k % 3) << k;
  }
}

TEST_F(BattleSpritesTest, KnockedOutMemberLiesWiderOnTheLongShadow) {
  battle().party[2].knockedOut = 1;
  // The lying cell is 80 texels wide instead of 64, so body and shadow both grow to 240 pixels.
  // The source column is still taken from cellSrcX.
  battle().cellSrcX[2] = 128;
  const auto batch = DrawPass();
  const QueuedSprite& shadow = batch[2];
  EXPECT_EQ(shadow.width(), 240);
  EXPECT_EQ((std::array{shadow.srcX, shadow.srcY, shadow.srcW, shadow.srcH}), (std::array{0, 48, 80, 16}));
  const QueuedSprite& body = batch[7];
  EXPECT_EQ(body.width(), 240);
  EXPECT_EQ(body.srcX, 128);
  EXPECT_EQ(body.srcW, 80);
  EXPECT_EQ(batch[6].width(), 192);  // the others stand
}

TEST_F(BattleSpritesTest, AbsentMemberHasNoShadowBodyOrCursor) {
  battle().party[1].absent = 1;
  world().menu.windowCounter[0] = 8;
  scene().targetChoicePending = 1;
  // The cursor is switched on for the absent member too, so its absence alone must suppress it.
  for (PartyBattler& row : battle().party) row.cursorOn = 1;
  const auto batch = DrawPass();
  for (const QueuedSprite& s : batch) EXPECT_NE(s.texture, SheetOf(1));
  // Shadows, then each body followed by its cursor, the command marker, then the enemies.
  ASSERT_EQ(batch.size(), 4u + 8u + 1u + 12u);
  // Bodies and cursors alternate after the four shadows, which puts the cursors at 5, 7, 9 and 11.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(batch[4 + 2 * i + 1].texture, TEX_UI);
    EXPECT_EQ(batch[4 + 2 * i + 1].srcX, 64);
  }
}

TEST_F(BattleSpritesTest, NarrowBodyCellIsCentredOnTheWideOne) {
  battle().cellWidth[0] = 32;
  battle().party[0].hitJolt = 5;
  const auto batch = DrawPass();
  const QueuedSprite& body = batch[5];
  // A 32 texel cell is 96 pixels wide, so (192 - 96) / 2 = 48 centres it in the usual width. The
  // jolt of 5 is added in pixels, without the scale of 3.
  EXPECT_EQ(body.left, battle().party[0].screenX + 5 + 48);
  EXPECT_EQ(body.width(), 96);
  EXPECT_EQ(body.srcW, 32);
}

// What a weapon's pose class must lead to: the pose set whose offsets are used, whether the pose
// is queued before the body and so lies under it, and its turn in 256ths of a circle.
struct PoseCase {
  int poseClass;
  int set;
  bool poseUnderBody;
  int rotZ;  // -1: the swing table's entry
};

TEST_F(BattleSpritesTest, AttackPoseLayersAndTurnsByTheWeaponsSet) {
  const PoseCase cases[] = {
      {10, 0, false, -1}, {32, 1, true, 192}, {35, 0, false, -1}, {39, 1, true, 192}, {50, 2, true, 0},
  };
  const int actor = 2, phase = 4, character = kPartyFirstCharacter + actor;
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.poseClass);
    // The turn is started afresh for each class and the slash counters are cleared below, so no
    // case inherits animation progress from the one before.
    StartTurn(actor, phase, 1);
    scene().commands[actor] = CMD_ATTACK;
    Arm(actor, 7, c.poseClass);
    battle().party[actor].poseCell[0] = 3;  // pose column
    battle().party[actor].poseCell[1] = 1;  // pose row
    battle().party[actor].poseCell[4] = 1;  // pose sheet: quadrant (256, 0)
    battle().cellWidth[actor] = 32;         // the acting body ignores the narrow cell
    battle().slashFrame = battle().slashTick = 0;
    const auto batch = DrawPass();
    // Shadows 0..4, members 0 and 1, then the actor's two sprites, then members 3 and 4.
    const QueuedSprite& first = batch[7];
    const QueuedSprite& second = batch[8];
    const QueuedSprite& pose = c.poseUnderBody ? first : second;
    const QueuedSprite& body = c.poseUnderBody ? second : first;
    EXPECT_EQ(batch[6].texture, SheetOf(1));
    EXPECT_EQ(batch[9].texture, SheetOf(3));
    EXPECT_EQ(pose.texture, TEX_ATTACK_POSE);
    EXPECT_EQ(body.texture, SheetOf(actor));
    EXPECT_EQ(body.width(), 192);
    EXPECT_EQ(body.srcW, 64);
    const PartyBattler& row = battle().party[actor];
    const PoseSet& poses = world().battlePoses.party[c.set];
    // The pose turns about its centre, which therefore stays put.
    EXPECT_NEAR(pose.centreX, row.screenX + poses.x[character][phase] * 3 + 48, 0.01);
    // The pose cell is 32 by 80 texels, or 96 by 240 pixels, so half of it, 48 and 120, leads from
    // its corner to its centre. The set's own offsets are in texels and are scaled by 3 first.
    EXPECT_NEAR(pose.centreY, row.screenY + poses.y[character][phase] * 3 + 120, 0.01);
    const int expectedRot = c.rotZ >= 0 ? c.rotZ : world().battlePoses.partySwing[phase];
    EXPECT_EQ(pose.rotZ, expectedRot);
    const int column = 3 + (c.set == 2 ? 1 : 0);  // the animated set's frame 1 in phase 4
    if (expectedRot == 0) {
      // For the animated set, column 4 in the quadrant at 256 starts at 256 + 4 * 32 = 384. Pose
      // row 1 starts at 80.
      EXPECT_EQ(pose.srcX, 256 + column * 32);
      EXPECT_EQ(pose.srcY, 80);
    }
  }
}

TEST_F(BattleSpritesTest, BareHandsDrawNoPoseAndTheFirstAndLastPhasesOnlyTheBody) {
  const int actor = 0;
  scene().commands[actor] = CMD_ATTACK;
  struct Case {
    int weapon, phase, phaseFrame;
    size_t poses;
  };
  // Phase 0 changes within itself: its frame 0 shows only the body and its frame 1 already adds
  // the pose. Phases 8 and 11 are back to the body alone. Weapon 0 gets no pose even in phase 3,
  // where weapon 7 has one.
  const Case cases[] = {{0, 3, 0, 0}, {7, 3, 0, 1}, {7, 0, 0, 0}, {7, 0, 1, 1}, {7, 8, 0, 0}, {7, 11, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weapon << " phase " << c.phase << "/" << c.phaseFrame);
    StartTurn(actor, c.phase, c.phaseFrame);
    Arm(actor, 7, 10);
    // Arm has equipped item 7 to set its pose class; the weapon of the case then replaces it.
    battle().party[actor].weapon = c.weapon;
    const auto batch = DrawPass();
    EXPECT_EQ(OfTexture(batch, TEX_ATTACK_POSE).size(), c.poses);
    EXPECT_EQ(OfTexture(batch, SheetOf(actor)).size(), 1u);
  }
}

TEST_F(BattleSpritesTest, SlashFollowsTheStrikeFramesOfAnAttack) {
  const int actor = 1;
  scene().commands[actor] = CMD_ATTACK;
  Arm(actor, 7, 10);
  PartyBattler& row = battle().party[actor];
  row.enemyTarget[0] = 3;  // size class 3: offset (32, 40)
  row.poseCell[2] = 1;     // slash column
  row.poseCell[3] = 2;     // slash row
  row.poseCell[5] = 2;     // slash sheet: quadrant (0, 256)
  struct Step {
    int phase, frame, slashFrame;
  };
  // The steps must be played in this order, because the slash counters carry over from one draw to
  // the next. Every fourth draw in phases 4 and 5 moves the slash on by one frame, so the fourth
  // gives 1 and the eighth gives 2. Phase 6 starts again at 0 and stays there.
  const Step steps[] = {{4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 1}, {5, 0, 1}, {5, 1, 1},
                        {5, 2, 1}, {5, 3, 2}, {6, 0, 0}, {6, 5, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "phase " << step.phase << " frame " << step.frame);
    StartTurn(actor, step.phase, step.frame);
    const auto slashes = OfTexture(DrawPass(), TEX_WEAPON_SLASH);
    ASSERT_EQ(slashes.size(), 1u);
    EXPECT_EQ(battle().slashFrame, step.slashFrame);
    const QueuedSprite& slash = slashes[0];
    EXPECT_EQ(slash.srcX, 128 + step.slashFrame * 32 - 32);
    // Slash row 2 of 80 texels starts at 160, inside the lower quadrant that starts at 256.
    EXPECT_EQ(slash.srcY, 256 + 160);
    const EnemyBattler& target = battle().enemies[3];
    // The offset (32, 40) for the target's size becomes 96 and 120 pixels. A further 39 is added
    // on both axes, and then half of the 96 by 240 cell to reach the centre.
    EXPECT_NEAR(slash.centreX, target.screenX + 96 + 39 + 48, 0.01);
    EXPECT_NEAR(slash.centreY, target.screenY + 120 + 39 + 120, 0.01);
    EXPECT_EQ(slash.rotZ, 32);
  }
}

TEST_F(BattleSpritesTest, SlashOnAnAllyIsMirroredAndTechniquesGetNone) {
  const int actor = 0;
  scene().commands[actor] = CMD_ATTACK;
  Arm(actor, 7, 33);  // a gun
  battle().party[actor].targetsOwnSide[0] = 1;
  battle().party[actor].allyTarget[0] = 4;
  // The target's step out of the row counts as well: 16 * 3 is the first 48 in the expected
  // centre, and the last 48 is half the slash's width.
  battle().party[4].rowOffset = 16;
  StartTurn(actor, 2, 0);
  auto slashes = OfTexture(DrawPass(), TEX_WEAPON_SLASH);
  ASSERT_EQ(slashes.size(), 1u);
  EXPECT_TRUE(slashes[0].mirrored);
  EXPECT_EQ(slashes[0].rotZ, 192);
  EXPECT_NEAR(slashes[0].centreX, battle().party[4].screenX + 48 + 39 + 48, 0.01);
  // Same actor, weapon and phase as before; only the command differs, so the command alone must
  // remove the slash.
  scene().commands[actor] = CMD_MAGIC;
  battle().party[actor].magicId[0] = 90;
  EXPECT_TRUE(OfTexture(DrawPass(), TEX_WEAPON_SLASH).empty());
}

TEST_F(BattleSpritesTest, CommandMarkerShowsOverTheMemberChoosing) {
  world().menu.windowCounter[0] = 8;
  battle().commandMember = 3;
  battle().cursorColour = 0xC0FFFFFF;
  const auto batch = DrawPass();
  ASSERT_EQ(batch.size(), 23u);
  // The marker comes after the five shadows and five bodies and before the enemies, and takes its
  // colour from cursorColour unchanged.
  const QueuedSprite& marker = batch[10];
  EXPECT_EQ(marker.srcX, 80);
  EXPECT_EQ(marker.colour, 0xC0FFFFFFu);
  EXPECT_EQ(marker.left, battle().party[3].screenX + 66);
  scene().roundRunning = 1;  // the round has begun: the marker is gone
  // A guard adds no pose or slash, so losing the marker brings the batch back to 22.
  scene().commands[0] = CMD_GUARD;
  EXPECT_EQ(DrawPass().size(), 22u);
}

TEST_F(BattleSpritesTest, EnemyShadowsFadeWithTheirEnemyAndFollowTheSize) {
  battle().enemies[1].tint = 0x80FFFFFF;  // half faded
  const auto batch = DrawPass();
  const std::vector<QueuedSprite> shadows(batch.begin() + 10, batch.begin() + 16);
  // Sizes 0..3 by slot: small at d 64, large at 56, small at 144, large at 136.
  const int widths[] = {192, 384, 192, 384, 192, 384};
  // The top edge is (offset + 4) * 3 below the enemy's own, so an offset of 64 gives 204 pixels.
  // Slots 4 and 5 repeat the sizes of slots 0 and 1.
  const int offsets[] = {64, 56, 144, 136, 64, 56};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shadows[k].width(), widths[k]);
    EXPECT_EQ(shadows[k].top, battle().enemies[k].screenY + (offsets[k] + 4) * 3);
  }
  EXPECT_EQ(shadows[0].colour, 0x7FFFFFFFu);
  // The expected colour is the whole tint shifted right by one bit: 0x80FFFFFF becomes 0x407FFFFF,
  // and an unfaded 0xFFFFFFFF becomes 0x7FFFFFFF. The alpha is halved, so the shadow is always
  // fainter than its enemy.
  EXPECT_EQ(shadows[1].colour, 0x407FFFFFu);
}

TEST_F(BattleSpritesTest, TroopPicturesTakeTheirCellFrameAndQuadrant) {
  SceneState& s = scene();
  s.enemySize[kTroop][0] = 0, s.enemyFrame[kTroop][0] = 3, s.enemyQuadrant[kTroop][0] = 3;
  s.enemySize[kTroop][1] = 1, s.enemyFrame[kTroop][1] = 2, s.enemyQuadrant[kTroop][1] = 1;
  s.enemySize[kTroop][2] = 3, s.enemyFrame[kTroop][2] = 1, s.enemyQuadrant[kTroop][2] = 2;
  // Size 9 matches no known size, so the picture falls back to the 64 by 80 cell at the texture's
  // origin, and neither the frame nor the quadrant given here counts.
  s.enemySize[kTroop][3] = 9, s.enemyFrame[kTroop][3] = 1, s.enemyQuadrant[kTroop][3] = 3;
  const auto batch = DrawPass();
  struct Expect {
    int srcX, srcY, srcW, srcH;
  };
  // Quadrant 1 starts at (256, 0), 2 at (0, 256) and 3 at (256, 256); the frame's place is added
  // within it.
  const Expect expected[] = {{256 + 128, 256 + 160, 64, 80}, {256, 160, 128, 80}, {0, 256, 128, 160}, {0, 0, 64, 80}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const QueuedSprite& picture = batch[16 + k];
    EXPECT_EQ((std::array{picture.srcX, picture.srcY, picture.srcW, picture.srcH}),
              (std::array{expected[k].srcX, expected[k].srcY, expected[k].srcW, expected[k].srcH}));
    EXPECT_EQ(picture.width(), expected[k].srcW * 3);
  }
}

TEST_F(BattleSpritesTest, DataOutsideItsRangeDrawsNothingInstead) {
  scene().enemyTexture[kTroop][2] = 5000;
  scene().partyMembers[4] = 60;
  auto batch = DrawPass();
  // Each bad value costs one sprite of the usual 22, because the shadows of both slots stay.
  EXPECT_EQ(batch.size(), 20u);  // no picture for slot 2, no body for position 4
  scene().troopId = 900;         // no troop: no enemy is drawn
  batch = DrawPass();
  // Without a troop the twelve enemy sprites go, leaving five shadows and the four bodies whose
  // character is valid.
  EXPECT_EQ(batch.size(), 9u);
  // A weapon id past the item table attacks bare-handed.
  scene().troopId = kTroop;
  StartTurn(0, 3, 0);
  scene().commands[0] = CMD_ATTACK;
  battle().party[0].weapon = 123456;
  // A weapon id out of range still queues a pose, unlike weapon 0, which queues none.
  EXPECT_EQ(OfTexture(DrawPass(), TEX_ATTACK_POSE).size(), 1u);  // set 0
}

// A troop whose members are drawn like the party, from a body sheet with a weapon pose, while one
// of them acts. The body cell width is kept per battler in an array shared with the party, so the
// slot is converted to a battler number first.
class HumanoidTroopTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    scene().troopKind[kTroop] = TROOP_HUMANOID;
    for (int k = 0; k < 6; ++k) {
      battle().enemies[k].weapon = 21;
      battle().cellWidth[BattlerOfEnemySlot(k)] = 64;
    }
    world().items[21].poseClass = 12;
  }
};

TEST_F(HumanoidTroopTest, ActingEnemyStrikesAmongTheBodiesOfItsTroop) {
  StartTurn(BattlerOfEnemySlot(2), 5, 2);
  battle().enemies[2].isAttack[0] = 1;
  battle().enemies[2].flip = 1;
  const auto batch = DrawPass();
  // While an enemy acts, body sheets replace the troop pictures for the whole troop, not just for
  // the actor.
  EXPECT_TRUE(OfTexture(batch, TEX_ENEMY).empty());
  const auto bodies = OfTexture(batch, kHumanoidSheet);
  ASSERT_EQ(bodies.size(), 6u);
  const auto poses = OfTexture(batch, TEX_ATTACK_POSE);
  ASSERT_EQ(poses.size(), 1u);
  EXPECT_TRUE(poses[0].mirrored);
  EXPECT_EQ(poses[0].rotZ, world().battlePoses.enemySwing[5]);
  // Enemy pose offsets are indexed by troop slot, here slot 2, whereas the party's are indexed by
  // character.
  const PoseSet& set0 = world().battlePoses.enemy[0];
  EXPECT_NEAR(poses[0].centreX, battle().enemies[2].screenX + set0.x[2][5] * 3 + 48, 0.01);
}

TEST_F(HumanoidTroopTest, EverySlotIsDrawnOnceWhileNoEnemyActs) {
  // The last turn of the round was an enemy's: the round is over, or commands are entered.
  for (int roundRunning : {1, 0}) {
    SCOPED_TRACE(roundRunning);
    StartTurn(BattlerOfEnemySlot(3), 12, 0);
    // StartTurn sets roundRunning to 1, so this has to follow it. The actor remains an enemy in
    // both passes, and the pictures must return regardless.
    scene().roundRunning = roundRunning;
    battle().roundOver = roundRunning;
    const auto batch = DrawPass();
    EXPECT_EQ(OfTexture(batch, kHumanoidSheet).size(), 0u);
    // The six slots share three textures, so the counts are summed: fewer than six means a slot
    // was skipped, more means one was drawn twice.
    EXPECT_EQ(OfTexture(batch, TEX_ENEMY).size() + OfTexture(batch, TEX_ENEMY + 1).size() +
                  OfTexture(batch, TEX_ENEMY + 2).size(),
              6u);
  }
}

TEST_F(HumanoidTroopTest, EmptySlotOfAHumanoidTroopGetsNoBody) {
  battle().enemies[4].absent = 1;
  StartTurn(BattlerOfEnemySlot(0), 2, 0);
  // A guarding enemy counts as acting too, so the five occupied slots use body sheets.
  battle().enemies[0].isGuard[0] = 1;
  EXPECT_EQ(OfTexture(DrawPass(), kHumanoidSheet).size(), 5u);
}

TEST_F(BattleSpritesTest, CriticalFlashQueuesOneSpriteEachFrameOfARound) {
  CObjectZoDXBtl30 view(records(), effects());
  auto flashFrame = [&] {
    ClearBatch();
    view.DrawCriticalHitFlash();
    return Batch();
  };
  EXPECT_TRUE(flashFrame().empty());  // no round
  StartTurn(1, 6, 0);
  scene().commands[1] = CMD_ATTACK;
  battle().party[1].enemyTarget[0] = 4;
  battle().party[1].critical = 1;
  battle().party[1].actionSucceeded = 1;
  // The flash needs all of this together: frame 0 of phase 6, a critical and successful action,
  // and a target marked as hit. The checks below take away the frame and then the hit in turn.
  battle().enemies[4].hitAsTarget = 1;
  auto batch = flashFrame();
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(batch[0].width(), records().system.screenWidth);
  EXPECT_EQ(batch[0].height(), records().system.screenHeight);
  EXPECT_EQ(batch[0].srcX, 48);
  battle().phaseFrame = 1;  // the flash lasts one frame
  batch = flashFrame();
  ASSERT_EQ(batch.size(), 1u);
  // Without a flash the sprite is still queued, but with zero alpha and no width, so it shows
  // nothing.
  EXPECT_EQ(batch[0].colour, 0x00FFFFFFu);
  EXPECT_EQ(batch[0].width(), 0);
  battle().phaseFrame = 0;
  battle().enemies[4].hitAsTarget = 0;  // missed
  EXPECT_EQ(flashFrame()[0].colour, 0x00FFFFFFu);
  // An enemy's critical hit on a member.
  StartTurn(BattlerOfEnemySlot(1), 6, 0);
  battle().enemies[1].isAttack[0] = 1;
  battle().enemies[1].critical = battle().enemies[1].actionSucceeded = 1;
  battle().enemies[1].partyTarget[0] = 2;
  battle().party[2].hitAsTarget = 1;
  EXPECT_EQ(flashFrame()[0].colour, 0xFFFFFFFFu);
  // Once the battle is over even the invisible sprite is left out, although the hit would still
  // qualify.
  battle().battleOverTimer = 1;
  EXPECT_TRUE(flashFrame().empty());
}

}  // namespace
}  // namespace battle_screen_test
