/*
 * Checks which part of the sprite sheet is picked for a battler's body in each state. Tests set
 * flags, timers or commands, advance with Frame, and read back the width and source corner kept
 * per battler in the battle. Battlers share one index range: party members come first and enemies
 * start at 5. Where a test changes a weapon or a monster's size, it does so before PrepareBattle
 * so that the prepared rows take it up.
 */
#include <gtest/gtest.h>

#include "battle_test_support.h"

namespace {

using battle_test::BattleFixture;

class BodyCells : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    PrepareBattle();
  }
  struct Cell {
    int width, x, y;
  };
  Cell CellOf(int battler) {
    return {battle().cellWidth[battler], battle().cellSrcX[battler], battle().cellSrcY[battler]};
  }
};

// Several rows set two states at once to fix the priority: a hit or low hit points beat a chosen
// command, sleep beats poison, and stone and knock-out beat sleep.
TEST_F(BodyCells, AMembersStandingCellFollowsItsStateAndLaterPassesWin) {
  struct Case {
    const char* what;
    void (*make)(PartyBattler&, int&);
    int width, x, y;
  };
  const Case cases[] = {
      {"waiting", [](PartyBattler&, int&) {}, 64, 0, 0},
      {"command chosen", [](PartyBattler&, int& state) { state = 1; }, 64, 192, 80},
      {"spell chosen", [](PartyBattler&, int& state) { state = 2; }, 64, 0, 160},
      {"hit", [](PartyBattler& r, int& state) { r.hitFlash = 1; state = 1; }, 64, 128, 80},
      {"low", [](PartyBattler& r, int& state) { r.lowHp = 1; state = 1; }, 64, 64, 80},
      {"poisoned", [](PartyBattler& r, int&) { r.poison = 1; }, 64, 64, 80},
      {"asleep", [](PartyBattler& r, int&) { r.sleep = 1; r.poison = 1; }, 64, 0, 80},
      {"paralysed", [](PartyBattler& r, int&) { r.paralysis = 1; }, 64, 64, 80},
      {"stoned over asleep", [](PartyBattler& r, int&) { r.sleep = 1; r.stone = 1; }, 64, 128, 160},
      {"knocked out", [](PartyBattler& r, int&) { r.knockedOut = 1; r.sleep = 1; }, 64, 128, 0},
  };
  for (const Case& c : cases) {
    // A fresh row keeps one case's flags out of the next. The command state lives in the scene, so
    // it needs its own reset.
    battle().party[2] = PartyBattler{};
    battle().party[2].hp = battle().party[2].maxHp = 100;
    scene().commandState[2] = 0;
    c.make(battle().party[2], scene().commandState[2]);
    Frame();
    const Cell cell = CellOf(2);
    EXPECT_EQ(cell.width, c.width) << c.what;
    EXPECT_EQ(cell.x, c.x) << c.what;
    EXPECT_EQ(cell.y, c.y) << c.what;
  }
}

TEST_F(BodyCells, TheVictoryPoseStepsThenLoops) {
  struct Step {
    int timer, width, x, y;
  };
  // The timers sit on the edges of the steps: 1 and 3 share a cell and 4 has moved on, while 12 is
  // the last of the upper row and 13 the first of the lower.
  const Step steps[] = {{1, 32, 320, 256}, {3, 32, 320, 256}, {4, 32, 416, 256},
                        {12, 32, 480, 256}, {13, 32, 256, 336}, {24, 32, 352, 336}};
  for (const Step& s : steps) {
    battle().battleOverTimer = s.timer;
    Frame();
    const Cell cell = CellOf(0);
    EXPECT_EQ(cell.width, s.width) << s.timer;
    EXPECT_EQ(cell.x, s.x) << s.timer;
    EXPECT_EQ(cell.y, s.y) << s.timer;
  }
  // From 25 on the cheer blinks every 24 frames of the idle counter.
  battle().battleOverTimer = 30;
  // Frame advances the counter before the cell is chosen, so 22 is drawn as 23 and the next frame
  // reaches 24, where the picture changes.
  battle().party[0].animCounter = 22;
  Frame();
  EXPECT_EQ(CellOf(0).x, 448) << "counter 23";
  Frame();
  EXPECT_EQ(CellOf(0).x, 0) << "counter 24";
  EXPECT_EQ(CellOf(0).width, 64) << "the width stays";
}

TEST_F(BodyCells, AnAttackIsDrawnByTheWeaponsPoseClass) {
  struct Case {
    int weapon;
    int poseClass;
    int y;
    int xs[4];  // phases 0..3, 4, 5, 6..7
  };
  const Case cases[] = {
      {7, 33, 80, {448, 384, 320, 256}},   // a gun
      {7, 35, 0, {448, 384, 320, 256}},    // 35 is no gun
      {7, 50, 160, {448, 384, 320, 256}},  // an animated weapon
      {0, 0, 336, {384, 448, 448, 448}},   // bare hands
  };
  for (const Case& c : cases) {
    // Both flags are cleared so that every case prepares and starts a battle afresh with its own
    // weapon.
    scene().battlePrepared = 0;
    scene().roundRunning = 0;
    world().items[7].poseClass = c.poseClass;
    world().items[0].poseClass = 0;
    world().characters[40].weapon = c.weapon;
    PrepareBattle();
    StartRound({CMD_ATTACK, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
    // A band of phases that is never reached keeps -1 and fails the check at the end.
    int seen[4] = {-1, -1, -1, -1};
    for (int n = 0; n < 88 && battle().turnPosition == 0; ++n) {
      Frame();
      const int phase = battle().phase;
      const int index = phase <= 3 ? 0 : phase == 4 ? 1 : phase == 5 ? 2 : phase <= 7 ? 3 : -1;
      // The turn position is checked again because the frame just run may have ended the turn, and
      // the cell would then no longer belong to the attack.
      if (index >= 0 && battle().turnPosition == 0) {
        seen[index] = CellOf(0).x;
        EXPECT_EQ(CellOf(0).y, c.y) << c.poseClass << " phase " << phase;
      }
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], c.xs[i]) << c.poseClass << " step " << i;
  }
}

TEST_F(BodyCells, AnActingMonsterRaisesItsCellInTheWindUp) {
  scene().enemySize[0][0] = 1;  // a wide monster
  PrepareBattle();
  StartRound({CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD, CMD_GUARD});
  for (int position = 0; position < 5; ++position) RunTurn();
  Frame();  // phase 0
  EXPECT_EQ(battle().cellSrcX[5], 128);
  // Nine frames in all bring the turn from phase 0 into phase 1, where the source column drops
  // from 128 to 0.
  for (int n = 0; n < 8; ++n) Frame();  // phase 1
  EXPECT_EQ(battle().phase, 1);
  EXPECT_EQ(battle().cellSrcX[5], 0);
}

}  // namespace
