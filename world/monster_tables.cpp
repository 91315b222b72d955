// The monsters are built into the game: their base values and their action tables.
#include <array>
#include <cstring>

#include "world/map_scene_entity.h"
#include "world/monster_stats.h"
#include "world/data/zero_fill.h"

namespace {

// Columns b0..b18: level, attack, agility, defence and magic growth, evasion, hit rate,
// magic evasion, magic accuracy, critical rate, attack code, weak, resist, immune,
// experience, gold, drop item, drop rate, maximum hit points. First column: monster id.
constexpr int kMonsterBaseRows[][20] = {
    // id  b0  b1  b2  b3  b4 b5  b6 b7  b8 b9 b10 b11 b12 b13   b14  b15 b16 b17    b18
    {1, 1, 18, 20, 15, 20, 2, 99, 1, 99, 3, 1, 2, 1, 1, 1, 1, 1, 5, 15},
    {2, 1, 20, 20, 38, 22, 2, 99, 1, 99, 3, 1, 1, 1, 1, 2, 2, 2, 3, 38},
    {3, 1, 24, 20, 30, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 4, 5, 2, 3, 30},
    {4, 1, 22, 20, 37, 25, 2, 99, 1, 99, 3, 1, 1, 1, 1, 5, 5, 2, 3, 37},
    {17, 3, 18, 38, 15, 20, 2, 99, 1, 99, 3, 1, 2, 1, 1, 4, 6, 1, 5, 45},
    {18, 3, 20, 20, 38, 22, 2, 99, 1, 99, 3, 1, 1, 1, 1, 8, 12, 2, 3, 114},
    {19, 4, 24, 25, 30, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 16, 30, 2, 3, 120},
    {20, 5, 22, 26, 37, 25, 2, 99, 1, 99, 3, 1, 1, 1, 1, 20, 30, 24, 1, 185},
    {33, 8, 18, 26, 15, 20, 2, 99, 1, 99, 3, 1, 3, 1, 1, 8, 16, 1, 5, 120},
    {34, 8, 20, 24, 38, 22, 2, 99, 1, 99, 3, 1, 1, 1, 1, 16, 32, 2, 3, 304},
    {35, 9, 24, 25, 30, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 32, 80, 2, 3, 270},
    {36, 10, 22, 30, 37, 25, 2, 99, 1, 99, 3, 1, 1, 1, 1, 40, 80, 2, 3, 370},
    {49, 13, 18, 28, 15, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 16, 24, 1, 5, 195},
    {50, 13, 20, 29, 38, 22, 2, 99, 1, 99, 3, 1, 1, 1, 1, 32, 48, 2, 2, 494},
    {51, 14, 24, 25, 30, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 64, 120, 2, 2, 420},
    {52, 15, 22, 30, 37, 25, 2, 99, 1, 99, 3, 1, 1, 1, 1, 80, 120, 68, 1, 555},
    {65, 18, 18, 25, 38, 20, 2, 99, 1, 99, 3, 1, 3, 1, 1, 32, 48, 1, 5, 608},
    {66, 19, 20, 26, 38, 22, 2, 99, 1, 99, 3, 1, 1, 1, 1, 64, 96, 2, 2, 722},
    {67, 20, 24, 25, 30, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 128, 240, 78, 1, 600},
    {68, 20, 22, 25, 37, 25, 2, 99, 1, 99, 3, 1, 1, 1, 1, 160, 240, 28, 1, 740},
    {81, 30, 60, 20, 33, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 3200, 480, 1, 5, 60000},
    {82, 35, 70, 40, 50, 35, 2, 99, 1, 99, 3, 1, 1, 1, 1, 4800, 480, 1, 5, 90000},
    {83, 1, 24, 25, 30, 20, 2, 99, 1, 99, 3, 1, 1, 1, 1, 64, 80, 2, 20, 0},
    {84, 1, 22, 30, 37, 25, 2, 99, 1, 99, 3, 1, 1, 1, 1, 80, 32, 2, 20, 0},
};

// Every defined id not listed above is a filler row; x and g are its experience and gold.
constexpr int kFillerRow[19] = {1, 6, 30, 32, 22, 2, 99, 1, 99, 3, 1, 1, 1, 1, 0, 0, 4, 20, 0};
struct FillerReward {
  // Both ends of the id range are included.
  int firstId, lastId, exp, gold;
};
// These ranges fill the gaps between the listed ids: 1..4 are listed, 5..16 are filler, 17..20 are
// listed, and so on. Together the two tables name each id of 1..85 exactly once, 24 listed and 61
// filler.
constexpr FillerReward kFillerRewards[] = {
    {5, 16, 10, 2}, {21, 32, 20, 12}, {37, 48, 40, 8}, {53, 64, 80, 16}, {69, 80, 160, 32},
    {85, 85, 160, 32},
};

// Action forms, entries 0..7 as (type, id, side, percent).
constexpr int kActionForms[5][8][4] = {
    // A
    {{0, 0, 0, 51}, {1, 43, 0, 7}, {2, 43, 0, 7}, {1, 47, 0, 7}, {2, 47, 0, 7}, {5, 0, 0, 7}, {6, 0, 0, 7}, {7, 0, 0, 0}},
    // B
    {{0, 0, 0, 51}, {1, 51, 0, 7}, {2, 51, 0, 7}, {1, 55, 0, 7}, {2, 55, 0, 7}, {3, 1, 1, 7}, {5, 0, 0, 7}, {6, 0, 0, 0}},
    // C
    {{0, 0, 0, 51}, {0, 0, 0, 7}, {0, 0, 0, 7}, {0, 0, 0, 7}, {0, 0, 0, 7}, {3, 1, 1, 7}, {5, 0, 0, 7}, {6, 0, 0, 0}},
    // D
    {{0, 0, 0, 11}, {1, 43, 0, 7}, {2, 43, 0, 7}, {1, 47, 0, 7}, {2, 47, 0, 7}, {5, 0, 0, 7}, {6, 0, 0, 7}, {7, 0, 0, 0}},
    // E
    {{0, 0, 0, 51}, {1, 43, 0, 7}, {2, 43, 0, 7}, {1, 47, 0, 7}, {2, 47, 0, 7}, {5, 0, 0, 7}, {0, 0, 0, 7}, {0, 0, 0, 7}},
};
// The values are row numbers of kActionForms, so both must keep the same order.
enum ActionForm { kFormA, kFormB, kFormC, kFormD, kFormE };

// Monster ids by form; every other id of 1..85 uses form A.
constexpr int kFormBIds[] = {2, 18, 34, 50, 66};
// Ids 16 apart, from 3 up to 83.
constexpr int kFormCIds[] = {3, 19, 35, 51, 67, 83};
constexpr int kFormDIds[] = {4, 20, 36, 52, 68, 84};
// 82 would be the next step of form B's ids (66 + 16), but it belongs here.
constexpr int kFormEIds[] = {81, 82};

// N comes from the array itself, so an id can be added to a list without changing a count.
template <size_t N>
bool Contains(const int (&ids)[N], int id) {
  for (int listed : ids) {
    if (listed == id) return true;
  }
  return false;
}

// No id is in two lists, so the order of the tests does not matter. An id in none of them, such as
// 5 or 85, falls through to form A.
int FormOf(int id) {
  if (Contains(kFormBIds, id)) return kFormB;
  if (Contains(kFormCIds, id)) return kFormC;
  if (Contains(kFormDIds, id)) return kFormD;
  if (Contains(kFormEIds, id)) return kFormE;
  return kFormA;
}

// b must point at 19 values in the order b0..b18, without the leading id. Swapping two columns in
// a table would silently give a monster the wrong values, since all are plain ints.
MonsterBaseRecord BaseFromColumns(const int* b) {
  MonsterBaseRecord r;
  r.level = b[0];
  r.attackGrowth = b[1];
  r.agilityGrowth = b[2];
  r.defenceGrowth = b[3];
  r.magicGrowth = b[4];
  r.evasion = b[5];
  r.hitRate = b[6];
  r.magicEvasion = b[7];
  r.magicAccuracy = b[8];
  r.criticalRate = b[9];
  r.attackCode = b[10];
  r.weak = b[11];
  r.resist = b[12];
  r.immune = b[13];
  r.exp = b[14];
  r.gold = b[15];
  r.dropItem = b[16];
  r.dropRate = b[17];
  r.maxHp = b[18];
  return r;
}

}  // namespace

// Row and id differ by one: monster id n is held in row n - 1 of both tables. They are cleared
// first, so a repeated call gives the same result and rows without a definition stay zero.
void MapSceneEntity::InitMonsterTables() {
  ZeroFill(scene.monsterBase);
  ZeroFill(scene.monsterActions);
  for (const FillerReward& reward : kFillerRewards) {
    for (int id = reward.firstId; id <= reward.lastId; ++id) {
      MonsterBaseRecord& row = scene.monsterBase[id - 1];
      row = BaseFromColumns(kFillerRow);
      // The filler row holds 0 for these two, so they come from the range: id 21 gets 20
      // experience and 12 gold.
      row.exp = reward.exp;
      row.gold = reward.gold;
    }
  }
  for (const auto& listed : kMonsterBaseRows) {
    // listed[0] is the id and picks the row; the columns passed on start one place later. For id
    // 81 that is row 80, with level 30 as b0.
    scene.monsterBase[listed[0] - 1] = BaseFromColumns(&listed[1]);
  }
  for (int id = 1; id <= kDefinedMonsters; ++id) {
    // Id 83 is in form C's list, so FormOf gives 2 and the third block of kActionForms is copied.
    const auto& form = kActionForms[FormOf(id)];
    for (int k = 0; k < 8; ++k) {
      EnemyActionEntry& entry = scene.monsterActions[id - 1].entries[k];
      entry.type = form[k][0];
      entry.id = form[k][1];
      entry.side = form[k][2];
      entry.percent = form[k][3];
    }
  }
}

// Works from its argument alone and starts the monster with full hit points, EN and MP. Id 20 has
// level 5 and growths 22, 26, 37 and 25: attack 110, agility 130, defence 185, MP 125. Its 185 hit
// points are taken from the table as they are.
MonsterBattleRecord DeriveMonsterBattleRecord(const MonsterBaseRecord& b) {
  MonsterBattleRecord r;
  const int level = b.level;
  r.level = level;
  r.maxHp = b.maxHp;
  r.hp = b.maxHp;
  // Multiplied before halving, and the half is dropped: 5 x 37 / 2 = 92. Halving the growth first
  // would give 5 x 18 = 90.
  r.maxEn = level * b.defenceGrowth / 2;
  r.en = r.maxEn;
  r.maxMp = level * b.magicGrowth;
  r.mp = r.maxMp;
  r.growth[GROWTH_ATTACK] = b.attackGrowth;
  r.growth[GROWTH_AGILITY] = b.agilityGrowth;
  r.growth[GROWTH_DEFENCE] = b.defenceGrowth;
  r.growth[GROWTH_MAGIC] = b.magicGrowth;
  // The agility product is stored nowhere else; Agility() reads it from here. The attack and
  // defence products are also kept in fields of their own below.
  for (int k = 0; k < 4; ++k) r.scaledGrowth[k] = level * r.growth[k];
  r.attack = level * b.attackGrowth;
  r.defence = level * b.defenceGrowth;
  r.evasion = b.evasion;
  r.hitRate = b.hitRate;
  // MP, magic attack and magic defence all come from the one magic growth, so they start equal.
  r.magicAttack = level * b.magicGrowth;
  r.magicDefence = level * b.magicGrowth;
  r.magicEvasion = b.magicEvasion;
  r.magicAccuracy = b.magicAccuracy;
  r.criticalRate = b.criticalRate;
  r.attackCode = b.attackCode;
  r.weak = b.weak;
  r.resist = b.resist;
  r.immune = b.immune;
  r.exp = b.exp;
  r.gold = b.gold;
  r.dropItem = b.dropItem;
  r.dropRate = b.dropRate;
  return r;
}

// Row n of monsterBase feeds row n of monsterStats, so the id minus 1 rule holds for both. Every
// record is replaced, which also puts hp, en and mp back to their maximum. InitMonsterTables does
// not call this, so after the base values change monsterStats keeps its former rows until this
// runs.
void DeriveMonsterStats(MapSceneEntity& world) {
  for (int row = 0; row < kMonsterRows; ++row) {
    world.monsterStats[row] = DeriveMonsterBattleRecord(world.scene.monsterBase[row]);
  }
}
