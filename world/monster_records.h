// The built-in monster values, their action tables and the battle records derived from them.
#pragma once

#include "world/growth_entry.h"

struct MonsterBaseRecord {
  int level = 0;           // L
  int attackGrowth = 0;    // attack = L x this
  int agilityGrowth = 0;
  int defenceGrowth = 0;   // defence = L x this; EN = L x this / 2
  int magicGrowth = 0;     // MP, magic attack and defence = L x this
  int evasion = 0;
  int hitRate = 0;
  int magicEvasion = 0;
  int magicAccuracy = 0;
  int criticalRate = 0;
  int attackCode = 0;
  int weak = 0;
  int resist = 0;
  int immune = 0;
  int exp = 0;
  int gold = 0;
  int dropItem = 0;
  int dropRate = 0;
  int maxHp = 0;           // not scaled by level
};

struct EnemyActionEntry {
  int type = 0;            // EnemyActionType
  int id = 0;              // magic or item id
  int side = 0;            // 1 the monster's own side, 0 the party
  int percent = 0;         // draw weight
};

struct MonsterActionTable {
  EnemyActionEntry entries[8] = {};
};

struct MonsterBattleRecord {
  int level = 0;
  int maxHp = 0;
  int hp = 0;
  int maxEn = 0;
  int en = 0;
  int maxMp = 0;
  int mp = 0;
  int growth[4] = {};        // entries named by GrowthEntry
  int scaledGrowth[4] = {};  // level x growth
  int attack = 0;
  int defence = 0;
  int evasion = 0;
  int hitRate = 0;
  int magicAttack = 0;
  int magicDefence = 0;
  int magicEvasion = 0;
  int magicAccuracy = 0;
  int criticalRate = 0;
  int attackCode = 0;
  int weak = 0;
  int resist = 0;
  int immune = 0;
  int exp = 0;
  int gold = 0;
  int dropItem = 0;
  int dropRate = 0;

  int Agility() const { return scaledGrowth[GROWTH_AGILITY]; }
};
