// One character (ids 0..47; the party uses 40..44): saved values, derived values, learn list.
#pragma once

#include "world/growth_entry.h"
#include "world/world_limits.h"

struct CharacterRecord {
  int level = 0;           // 1..99
  int exp = 0;
  int expToNext = 0;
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
  int poison = 0;
  int paralysis = 0;
  int sleep = 0;
  int confusion = 0;
  int stone = 0;
  int silence = 0;
  int down = 0;
  int weapon = 0;          // item ids; 0 = empty
  int armour[4] = {};
  int backRow = 0;
  int learnLevel[kLearnListLength] = {};
  int learnMagic[kLearnListLength] = {};  // 0 ends the list
  int learnPos = 0;
  int learnBase = 0;
};
