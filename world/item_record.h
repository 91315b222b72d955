// An item of "sys\item0003.dat" (row = item id; row 0 is the empty item).
#pragma once

#include "world/world_limits.h"

struct ItemRecord {
  int id = 0;
  int targetKind = 0;      // 1 one ally, 2 all allies
  int effectType = 0;      // ItemEffect: 14 weapon, 15..18 armour slots 1..4
  int poseClass = 0;
  int subtype = 0;
  int attackCode = 0;
  int weak = 0;
  int resist = 0;
  int immune = 0;
  int discardFlag = 0;     // 2: cannot be discarded
  int saleFlag = 0;        // 1 may be sold, 2 may not
  int consumable = 0;
  int power = 0;
  int price = 0;
  int cannotEquip[kCharacterCount] = {};
};
