/*
 * Checks how an enemy picks an action from its weighted table and how that action is written into
 * a battler's slot. The choice tests script each draw with its expected bounds and value, so they
 * fix the range asked for as well as the entry chosen. The writing tests start from a slot already
 * in use, which makes leftovers from the earlier action visible.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/enemy_action_choice.h"
#include "battle_test_support.h"
#include "world/map_scene_entity.h"

namespace {

using battle_test::ScriptedDraws;

struct Table {
  EnemyActionEntry entries[kActionSlots];
};

// Entries without a given weight stay 0, because the table is zeroed before the list is copied in.
Table Weights(std::initializer_list<int> percents) {
  Table table{};
  int i = 0;
  for (const int p : percents) table.entries[i++].percent = p;
  return table;
}

TEST(EnemyActionChoice, EachStepDrawsOverWhatTheRefusedEntriesLeft) {
  // The built-in form A: 51, then six 7s, the last entry 0.
  const Table formA = Weights({51, 7, 7, 7, 7, 7, 7, 0});
  struct Case {
    const char* what;
    std::vector<ScriptedDraws::Step> draws;
    int chosen;
  };
  // A draw below the entry's weight takes it; otherwise that weight leaves the range. After 51 is
  // refused 49 remain, so the next draw is 0 to 48, then 0 to 41, down to 0 to 13. When all seven
  // are refused, entry 7 is taken without a draw of its own.
  const Case cases[] = {
      {"the first draw below 51", {{0, 99, 50}}, 0},
      {"51 refuses entry 0; then below 7 of 49", {{0, 99, 51}, {0, 48, 6}}, 1},
      {"refused twice", {{0, 99, 99}, {0, 48, 7}, {0, 41, 0}}, 2},
      {"every entry refused",
       {{0, 99, 99}, {0, 48, 48}, {0, 41, 41}, {0, 34, 34}, {0, 27, 27}, {0, 20, 20},
        {0, 13, 13}},
       7},
  };
  for (const Case& c : cases) {
    ScriptedDraws draws;
    for (const auto& step : c.draws) draws.Then(step.lo, step.hi, step.value);
    EXPECT_EQ(ChooseEnemyAction(formA.entries, draws), c.chosen) << c.what;
    EXPECT_TRUE(draws.ScriptDone()) << c.what;
  }
}

TEST(EnemyActionChoice, FullAndEmptyWeights) {
  const Table always0 = Weights({100, 0, 0, 0, 0, 0, 0, 0});
  for (const int r : {0, 57, 99}) {
    ScriptedDraws draws{{0, 99, r}};
    EXPECT_EQ(ChooseEnemyAction(always0.entries, draws), 0);
  }
  // Nothing before the last entry: it is chosen whatever the draws.
  const Table never = Weights({0, 0, 0, 0, 0, 0, 0, 0});
  ScriptedDraws lowest;
  // No steps are scripted, so lenient mode lets the draws through without listing them. A weight
  // of 0 accepts no draw, not even 0.
  lowest.Lenient();
  EXPECT_EQ(ChooseEnemyAction(never.entries, lowest), 7);
  // 50, 50: entry 1 takes every draw that entry 0 refuses.
  const Table halves = Weights({50, 50, 0, 0, 0, 0, 0, 0});
  ScriptedDraws refused{{0, 99, 50}, {0, 49, 49}};
  EXPECT_EQ(ChooseEnemyAction(halves.entries, refused), 1);
  EXPECT_TRUE(refused.ScriptDone());
}

TEST(EnemyActionChoice, WeightsPastAHundredGiveTheRestToTheEntryThatCrossesIt) {
  const Table heavy = Weights({60, 30, 30, 30, 0, 0, 0, 0});
  EXPECT_FALSE(EnemyActionWeightsValid(heavy.entries));
  // Entry 2 crosses 100: every draw that reaches it chooses it, and nothing later is asked.
  ScriptedDraws draws{{0, 99, 99}, {0, 39, 39}, {0, 9, 9}};
  EXPECT_EQ(ChooseEnemyAction(heavy.entries, draws), 2);
  EXPECT_TRUE(draws.ScriptDone());
  // Negative weights count as none.
  const Table negative = Weights({-20, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(EnemyActionWeightsValid(negative.entries));
  ScriptedDraws lowest;
  lowest.Lenient();
  EXPECT_EQ(ChooseEnemyAction(negative.entries, lowest), 7);
}

TEST(EnemyActionChoice, EveryBuiltInTableIsValid) {
  // The tables are read from a newly built scene, so a built-in row whose weights fail the check
  // shows up here by number.
  auto world = std::make_unique<MapSceneEntity>();
  for (int m = 0; m < kMonsterRows; ++m) {
    EXPECT_TRUE(EnemyActionWeightsValid(world->scene.monsterActions[m].entries)) << "row " << m;
  }
}

// The id goes to the magic or the item field according to the type, and the other types leave both
// at 0. Doing nothing also clears the side, although side 1 is passed in.
TEST(SetEnemyAction, EachTypeSetsItsFlagAndClearsTheRest) {
  struct Case {
    int type;
    int attack, magic, item, guard, escape, none;
    int ownSide, all, magicId, itemId;
  };
  // Written with id 44 and side 1.
  const Case cases[] = {
      {EACT_ATTACK, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {EACT_MAGIC_ONE, 0, 1, 0, 0, 0, 0, 1, 0, 44, 0},
      {EACT_MAGIC_ALL, 0, 1, 0, 0, 0, 0, 1, 1, 44, 0},
      {EACT_ITEM_ONE, 0, 0, 1, 0, 0, 0, 1, 0, 0, 44},
      {EACT_ITEM_ALL, 0, 0, 1, 0, 0, 0, 1, 1, 0, 44},
      {EACT_GUARD, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0},
      {EACT_ESCAPE, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0},
      {EACT_NONE, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EnemyBattler row;
    // A slot still holding another action.
    WriteEnemyAction(row, 3, EACT_MAGIC_ALL, 9, 1);
    WriteEnemyAction(row, 3, c.type, 44, 1);
    EXPECT_EQ(row.isAttack[3], c.attack) << c.type;
    EXPECT_EQ(row.isMagic[3], c.magic) << c.type;
    EXPECT_EQ(row.isItem[3], c.item) << c.type;
    EXPECT_EQ(row.isGuard[3], c.guard) << c.type;
    EXPECT_EQ(row.isEscape[3], c.escape) << c.type;
    EXPECT_EQ(row.isNoAction[3], c.none) << c.type;
    EXPECT_EQ(row.targetsOwnSide[3], c.ownSide) << c.type;
    EXPECT_EQ(row.targetsAll[3], c.all) << c.type;
    EXPECT_EQ(row.magicId[3], c.magicId) << c.type;
    EXPECT_EQ(row.itemId[3], c.itemId) << c.type;
    EXPECT_EQ(row.isMagic[2], 0) << "other slots untouched";
  }
}

// Types and slots both run from 0 to 7, and the values just outside are tried at each end. The
// refused types pass side 0, so a write that got partly through would wipe the stored side of 1.
TEST(SetEnemyAction, ATypeOrSlotOutsideItsRangeChangesNothing) {
  EnemyBattler row;
  WriteEnemyAction(row, 0, EACT_GUARD, 0, 1);
  WriteEnemyAction(row, 0, 8, 5, 0);
  WriteEnemyAction(row, 0, -1, 5, 0);
  WriteEnemyAction(row, 8, EACT_ATTACK, 0, 0);
  WriteEnemyAction(row, -1, EACT_ATTACK, 0, 0);
  EXPECT_EQ(row.isGuard[0], 1);
  EXPECT_EQ(row.targetsOwnSide[0], 1);
  EXPECT_EQ(row.isAttack[0], 0);
}

}  // namespace
