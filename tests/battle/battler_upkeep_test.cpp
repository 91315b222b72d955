/*
 * Checks the upkeep pass over battler rows: falling and standing up, clamped gauges, the fading of
 * beaten or escaping enemies, and weapon cells. Most tests write a state straight into the rows,
 * choose a phase and run the pass by hand, so the result depends on the fields set just before.
 * The two escape tests play a round up to the first enemy's turn instead, since there the acting
 * turn drives the result. The boss rule has its own function and reports through the scene.
 */
#include <gtest/gtest.h>

#include "battle/battle_outcome.h"
#include "battle/battler_upkeep.h"
#include "battle/enemy_action_choice.h"
#include "battle_test_support.h"

namespace {

using battle_test::BattleFixture;

void WriteEnemyActionForTest(EnemyBattler& row) { WriteEnemyAction(row, 0, EACT_ESCAPE, 0, 0); }

class BattlerUpkeep : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    PrepareBattle();
  }
  void Keep() { KeepBattlerRows(battle(), world()); }
};

// The clamp and the fall are separate steps: at phase 10 the pass raises -12 to 0 but leaves
// poison and sleep running. At phase 11 the fall also clears both ailments. Stone shields a member
// from falling even at 0 hit points.
TEST_F(BattlerUpkeep, AMemberAtNoHitPointsFallsAtPhaseElevenUnlessStoned) {
  PartyBattler& falling = battle().party[0];
  PartyBattler& stoned = battle().party[1];
  falling.hp = -12;
  falling.poison = 1;
  falling.sleep = 1;
  stoned.hp = 0;
  stoned.stone = 1;
  battle().phase = 10;
  Keep();
  EXPECT_EQ(falling.knockedOut, 0) << "not before phase 11";
  EXPECT_EQ(falling.hp, 0) << "clamped at 0";
  battle().phase = 11;
  Keep();
  EXPECT_EQ(falling.knockedOut, 1);
  EXPECT_EQ(falling.poison, 0);
  EXPECT_EQ(falling.sleep, 0);
  EXPECT_EQ(stoned.knockedOut, 0);
  EXPECT_EQ(stoned.stone, 1);
}

TEST_F(BattlerUpkeep, AKnockedOutMemberWithHitPointsStandsUpAtPhaseEleven) {
  PartyBattler& row = battle().party[2];
  row.knockedOut = 1;
  row.hp = 30;
  battle().phase = 9;
  Keep();
  EXPECT_EQ(row.knockedOut, 1);
  battle().phase = 11;
  Keep();
  EXPECT_EQ(row.knockedOut, 0);
  // Not one who got away.
  PartyBattler& gone = battle().party[3];
  gone.knockedOut = 1;
  gone.escaped = 1;
  gone.hp = 30;
  Keep();
  EXPECT_EQ(gone.knockedOut, 1);
}

// The threshold is inclusive at a quarter of the maximum: with 200, 50 is low and 51 is not.
TEST_F(BattlerUpkeep, LowHitPointsAreJudgedBeforeTheClamp) {
  PartyBattler& row = battle().party[0];
  row.maxHp = 200;
  row.hp = 50;
  row.mp = 99;
  row.en = -3;
  Keep();
  EXPECT_EQ(row.lowHp, 1) << "a quarter is low";
  EXPECT_EQ(row.mp, row.maxMp);
  EXPECT_EQ(row.en, 0);
  row.hp = 51;
  Keep();
  EXPECT_EQ(row.lowHp, 0);
  row.maxHp = 10;
  row.hp = 400;
  Keep();
  EXPECT_EQ(row.lowHp, 0);
  EXPECT_EQ(row.hp, 10);
}

TEST_F(BattlerUpkeep, ADefeatedEnemyFadesFromPhaseTenAndFallsOnTheSixteenthFrame) {
  EnemyBattler& row = battle().enemies[0];
  row.hp = 0;
  row.poison = 1;
  battle().phase = 9;
  Keep();
  EXPECT_EQ(row.tint, 0xFFFFFFFFu) << "full until phase 10";
  battle().phase = 10;
  // Each pass takes 17 off the alpha byte, so frame 1 gives 238 and frame 15 gives 255 - 255 = 0.
  // The enemy is then invisible but not yet defeated; the sixteenth pass sets the flag and clears
  // the poison.
  for (int frame = 1; frame <= 15; ++frame) {
    Keep();
    EXPECT_EQ(row.tint >> 24, 255u - 17u * static_cast<unsigned>(frame)) << frame;
    EXPECT_EQ(row.defeated, 0) << frame;
  }
  Keep();
  EXPECT_EQ(row.defeated, 1);
  EXPECT_EQ(row.poison, 0);
  EXPECT_EQ(row.tint, 0x00FFFFFFu);
}

// Standing up must restore the tint as well as the flag, or the enemy would fight on unseen after
// its fade.
TEST_F(BattlerUpkeep, ARevivedEnemyIsShownAgainAtPhaseEleven) {
  EnemyBattler& row = battle().enemies[1];
  row.defeated = 1;
  row.tint = 0x00FFFFFF;
  row.hp = 5;
  battle().phase = 11;
  Keep();
  EXPECT_EQ(row.defeated, 0);
  EXPECT_EQ(row.tint, 0xFFFFFFFFu);
  EnemyBattler& empty = battle().enemies[4];
  Keep();
  EXPECT_EQ(empty.tint, 0x00FFFFFFu) << "an empty slot stays unseen";
}

TEST_F(BattlerUpkeep, AnEnemyThatActsWithAnEscapeFadesAndIsGoneAtPhaseEleven) {
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  for (int position = 0; position < 5; ++position) RunTurn();
  ASSERT_EQ(battle().turnPosition, 5);
  EnemyBattler& row = battle().enemies[0];
  // Written after five turns have passed, when turn position 5 belongs to enemy 0, so this escape
  // is what the coming turn carries out.
  WriteEnemyActionForTest(row);
  int framesToFled = 0;
  // The limit of 200 ends the loop if the enemy never gets away; the exact count is checked below.
  while (row.fled == 0 && framesToFled < 200) {
    Frame();
    Keep();
    ++framesToFled;
  }
  EXPECT_EQ(row.tint, 0x00FFFFFFu);
  EXPECT_EQ(battle().phase, 11);
  EXPECT_EQ(framesToFled, 88);  // the first frame of phase 11
}

// Sleep cancels the turn: a single frame moves the position from 5 to 6, and the fade never
// starts.
TEST_F(BattlerUpkeep, AnAsleepEnemyWithAnEscapeStaysInSight) {
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  for (int position = 0; position < 5; ++position) RunTurn();
  EnemyBattler& row = battle().enemies[0];
  WriteEnemyActionForTest(row);
  row.sleep = 1;
  Frame();
  Keep();
  EXPECT_EQ(row.tint, 0xFFFFFFFFu);
  EXPECT_EQ(battle().turnPosition, 6);
}

TEST_F(BattlerUpkeep, WeaponCellsComeFromThePoseClassAndTheSubtype) {
  struct Case {
    int poseClass, subtype;
    int poseColumn, poseRow, poseSheet, slashColumn, slashRow, slashSheet;
  };
  // Pose classes fill sheets of 8 columns by 3 rows, 24 to a sheet: 68 is sheet 2 with 20 left
  // over, so column 4, row 2. Subtypes fill sheets of 2 columns by 3 rows, 6 to a sheet: 15 is
  // sheet 2 with 3 left over, so column 1, row 1.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},    {23, 5, 7, 2, 0, 1, 2, 0},  {24, 6, 0, 0, 1, 0, 0, 1},
      {47, 11, 7, 2, 1, 1, 2, 1},  {48, 12, 0, 0, 2, 0, 0, 2}, {68, 15, 4, 2, 2, 1, 1, 2},
  };
  for (const Case& c : cases) {
    world().items[9].poseClass = c.poseClass;
    world().items[9].subtype = c.subtype;
    battle().party[0].weapon = 9;
    battle().enemies[0].weapon = 9;
    Keep();
    const int* party = battle().party[0].poseCell;
    EXPECT_EQ(party[0], c.poseColumn) << c.poseClass;
    EXPECT_EQ(party[1], c.poseRow) << c.poseClass;
    EXPECT_EQ(party[2], c.slashColumn) << c.subtype;
    EXPECT_EQ(party[3], c.slashRow) << c.subtype;
    EXPECT_EQ(party[4], c.poseSheet) << c.poseClass;
    EXPECT_EQ(party[5], c.slashSheet) << c.subtype;
    // Enemy rows hold the same six numbers in another order: each sheet comes before its column
    // and row, while party rows keep both sheets at the end.
    const int* enemy = battle().enemies[0].poseCell;
    EXPECT_EQ(enemy[0], c.poseSheet);
    EXPECT_EQ(enemy[1], c.poseColumn);
    EXPECT_EQ(enemy[2], c.poseRow);
    EXPECT_EQ(enemy[3], c.slashSheet);
    EXPECT_EQ(enemy[4], c.slashColumn);
    EXPECT_EQ(enemy[5], c.slashRow);
  }
  // Bare hands: the slash of sheet 2, column 0, row 0.
  battle().party[1].weapon = 0;
  Keep();
  EXPECT_EQ(battle().party[1].poseCell[5], 2);
  EXPECT_EQ(battle().party[1].poseCell[2], 0);
}

TEST_F(BattlerUpkeep, GettingAwayFromABossIsNoVictory) {
  struct Case {
    int troop;
    bool allEscaped;
    int lost;
  };
  const Case cases[] = {{80, true, 1}, {81, true, 1}, {0, true, 0}, {80, false, 0}};
  for (const Case& c : cases) {
    scene().troopId = c.troop;
    scene().specialBattleLost = 0;
    for (PartyBattler& row : battle().party) row.escaped = 0;
    battle().party[0].escaped = 1;
    // Member 0 has escaped in every case; knocking out the other four leaves nobody in the fight.
    // With them standing, even troop 80 records no loss.
    for (int p = 1; p < 5; ++p) battle().party[p].knockedOut = c.allEscaped ? 1 : 0;
    KeepBossEscapeUnwon(battle(), scene());
    EXPECT_EQ(scene().specialBattleLost, c.lost) << c.troop;
  }
}

}  // namespace
