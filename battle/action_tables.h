// The codes and small tables of battle actions: what a magic or item effect code means, where
// an effect is drawn, which sound a spell makes, the ailment chances.
#pragma once

#include "engine/sound/sound.h"
#include "world/effect_codes.h"

// effectAnchor: where the effect of a spell is drawn (otherwise on its target).
inline constexpr int kAnchorScreenCentre = 1;
inline constexpr int kAnchorScreenBottom = 2;

// The spells drawn away from their target.
inline constexpr int kMagicDrawnAtScreenCentre[] = {67, 68, 69, 71, 73, 84, 85, 86, 88};
inline constexpr int kMagicDrawnAtScreenBottom[] = {70, 80};

// The anchor of a spell's effect; 0 for a spell drawn on its target (the anchor stays).
inline int EffectAnchorOfMagic(int magicId) {
  for (int id : kMagicDrawnAtScreenCentre)
    if (id == magicId) return kAnchorScreenCentre;
  for (int id : kMagicDrawnAtScreenBottom)
    if (id == magicId) return kAnchorScreenBottom;
  return 0;
}

// The sound of an attack spell that reached its target, by its element code.
struct ElementSound {
  int elementCode;
  int sound;
};
inline constexpr ElementSound kAttackMagicSounds[] = {
    {4, SE_MAGIC_5}, {2, SE_MAGIC_6},  {3, SE_MAGIC_7}, {6, SE_MAGIC_8},
    {5, SE_MAGIC_9}, {10, SE_MAGIC_10}, {9, SE_MAGIC_13},
};

// -1 for an element without a sound.
inline int AttackMagicSound(int elementCode) {
  for (const ElementSound& entry : kAttackMagicSounds)
    if (entry.elementCode == elementCode) return entry.sound;
  return -1;
}

// Ailment chances in percent (a status lands when a roll 0..99 is below its chance).
struct AilmentChances {
  int normal;
  int weak;
  int resist;
};
inline constexpr AilmentChances kAilmentOneTarget = {40, 66, 20};
inline constexpr AilmentChances kAilmentWholeSide = {20, 33, 10};
// Against troops of kind 1 and more every ailment but sleep, and instant death, never lands.
inline constexpr AilmentChances kAilmentOneTargetSturdyTroop = {-100, -74, -120};
inline constexpr AilmentChances kAilmentWholeSideSturdyTroop = {-50, -37, -60};

// The statuses of a battler, in the order they are rolled; each row keeps them as the flags
// poison .. silence, and instant death as downMark.
enum BattleStatus : int {
  STATUS_POISON = 0,
  STATUS_PARALYSIS = 1,
  STATUS_SLEEP = 2,
  STATUS_CONFUSION = 3,
  STATUS_STONE = 4,
  STATUS_SILENCE = 5,
  STATUS_DOWN = 6,
};
inline constexpr int kLastingStatuses = 6;  // poison .. silence

// Mask bits: bits 0..7 elements, 16 + k the status k (poison .. silence), 23 instant death.
inline constexpr unsigned kElementBits = 0xFFu;
inline constexpr int kStatusBitFirst = 16;
inline constexpr unsigned kDownBit = 0x800000u;
inline constexpr unsigned kAilmentBits = 0x3F0000u | kDownBit;
