/*
 * Three of these tests compare the monster records that DeriveMonsterStats computes with fixed
 * numbers, and one also checks the built-in tables behind them. The fixture makes a new world for
 * each test and derives the records once, so a test may overwrite the scene's tables without
 * touching the next one. Monster ids start at 1 while the arrays start at 0, so id n is read from
 * row n - 1 throughout.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/map_scene_entity.h"
#include "world/monster_stats.h"

namespace {

struct MonsterWorld : ::testing::Test {
  void SetUp() override {
    world = std::make_unique<MapSceneEntity>();
    DeriveMonsterStats(*world);
  }
  // The id is not range-checked: 0 would read before the first record.
  const MonsterBattleRecord& Stats(int id) { return world->monsterStats[id - 1]; }
  std::unique_ptr<MapSceneEntity> world;
};

TEST_F(MonsterWorld, Monster51Derivation) {
  // The derived stats are multiples of level 14: 420 is 14 x 30, 336 is 14 x 24 and 350 is 14 x
  // 25.
  const MonsterBattleRecord& m = Stats(51);
  EXPECT_EQ(m.level, 14);
  EXPECT_EQ(m.maxHp, 420);
  EXPECT_EQ(m.hp, 420);
  EXPECT_EQ(m.attack, 336);
  EXPECT_EQ(m.Agility(), 350);
  EXPECT_EQ(m.defence, 420);
  EXPECT_EQ(m.maxEn, 210);
  EXPECT_EQ(m.en, 210);
  EXPECT_EQ(m.maxMp, 280);
  EXPECT_EQ(m.magicAttack, 280);
  EXPECT_EQ(m.magicDefence, 280);
  EXPECT_EQ(m.growth[1], 25);
  EXPECT_EQ(m.exp, 64);
  EXPECT_EQ(m.gold, 120);
  EXPECT_EQ(m.dropRate, 2);
}

TEST_F(MonsterWorld, TruncatedEnFillerRowsAndEmptyRows) {
  EXPECT_EQ(Stats(1).maxEn, 7);
  EXPECT_EQ(Stats(1).weak, 2);
  // Fillers: base values with experience and gold by id group, no hit points.
  const struct {
    int id, exp, gold;
  } fillers[] = {{5, 10, 2},  {16, 10, 2},  {21, 20, 12}, {48, 40, 8},
                 {53, 80, 16}, {80, 160, 32}, {85, 160, 32}};
  for (const auto& f : fillers) {
    SCOPED_TRACE(f.id);
    EXPECT_EQ(Stats(f.id).maxHp, 0);
    EXPECT_EQ(Stats(f.id).level, 1);
    EXPECT_EQ(Stats(f.id).attack, 6);
    EXPECT_EQ(Stats(f.id).exp, f.exp);
    EXPECT_EQ(Stats(f.id).gold, f.gold);
    EXPECT_EQ(Stats(f.id).dropItem, 4);
    EXPECT_EQ(Stats(f.id).dropRate, 20);
  }
  EXPECT_EQ(Stats(82).maxHp, 90000);
  EXPECT_EQ(Stats(82).exp, 4800);
  // Ids 86 to 352 are unused rows; one sum per row stands for five fields that must stay zero.
  for (int id = 86; id <= 352; ++id) {
    const MonsterBattleRecord& m = Stats(id);
    EXPECT_EQ(m.level + m.maxHp + m.attack + m.exp + m.dropItem, 0) << id;
    for (const EnemyActionEntry& e : world->scene.monsterActions[id - 1].entries) {
      EXPECT_EQ(e.type + e.id + e.side + e.percent, 0) << id;
    }
  }
}

TEST_F(MonsterWorld, ActionFormsAndTheirWeights) {
  // Adds up the percents of a monster's entries; for most forms the total is below 100.
  auto weight = [&](int id) {
    int sum = 0;
    for (const EnemyActionEntry& e : world->scene.monsterActions[id - 1].entries) sum += e.percent;
    return sum;
  };
  const struct {
    int id, weight, type5, id1;
  } cases[] = {
      {1, 93, 5, 43},  {17, 93, 5, 43}, {85, 93, 5, 43},  // A
      {2, 93, 3, 51},  {66, 93, 3, 51},                   // B
      {3, 93, 3, 0},   {83, 93, 3, 0},                    // C
      {4, 53, 5, 43},  {84, 53, 5, 43},                   // D
      {81, 100, 5, 43}, {82, 100, 5, 43},                 // E
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const MonsterActionTable& t = world->scene.monsterActions[c.id - 1];
    EXPECT_EQ(weight(c.id), c.weight);
    EXPECT_EQ(t.entries[5].type, c.type5);
    EXPECT_EQ(t.entries[1].id, c.id1);
  }
  // Row 1 is monster 2 (form B), and row 80 below is monster 81 (form E).
  EXPECT_EQ(world->scene.monsterActions[1].entries[5].side, 1);  // B's item on its own side
  EXPECT_EQ(world->scene.monsterActions[80].entries[6].type, 0);  // E attacks again
}

TEST_F(MonsterWorld, ResetRewritesTheBuiltInTables) {
  // Row 50 is monster 51; both values are spoiled first so that only a rewrite by Reset can bring
  // them back.
  world->scene.monsterBase[50].level = 0;
  world->scene.monsterActions[0].entries[0].percent = 0;
  world->Reset();
  EXPECT_EQ(world->scene.monsterBase[50].level, 14);
  EXPECT_EQ(world->scene.monsterActions[0].entries[0].percent, 51);
  // The derived records stay as the data load computed them.
  EXPECT_EQ(Stats(51).attack, 336);
}

}  // namespace
