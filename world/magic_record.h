// A spell or technique of "sys\magi0001.dat" (row = magic id).
#pragma once

inline constexpr int kTechniqueMagicIdMin = 87;  // ids from here on are weapon techniques

struct MagicRecord {
  int id = 0;
  int targetKind = 0;
  int effectType = 0;      // MagicEffect
  int elementCode = 0;
  int power = 0;
  int mpCost = 0;
  int enCost = 0;
};
