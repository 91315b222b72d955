// One save file unpacked: what a slot holds of the characters, inventory, party and story.
#pragma once

#include <cstdint>

#include "world/world_limits.h"

struct SaveCharacter {
  int level = 0;
  int exp = 0;
  int expToNext = 0;
  int hp = 0;
  int en = 0;
  int mp = 0;
  uint8_t growth[4] = {};
  uint8_t hitRate = 0;
  uint8_t evasion = 0;
  uint8_t magicAccuracy = 0;
  uint8_t magicEvasion = 0;
  uint8_t criticalRate = 0;
  uint8_t status[7] = {};  // poison, paralysis, sleep, confusion, stone, silence, down
  int weapon = 0;
  int armour[4] = {};
  uint8_t backRow = 0;
  int learnPos = 0;
  int learnBase = 0;
  int magicIds[kSavedMagicEntries + 1] = {};  // 120 used
  int magicCount = 0;
};

struct SaveImage {
  SaveCharacter characters[kCharacterCount];
  int inventoryItems[kSavedInventorySlots + 1] = {};      // 303 used
  uint8_t inventoryQuantity[kSavedInventorySlots + 1] = {};
  int inventoryCount = 0;
  int currentMap = 0;
  int playerColumn = 0;
  int playerRow = 0;
  uint8_t partyMembers[kPartySize] = {};
  uint8_t absent[kCharacterCount] = {};
  int gold = 0;
  uint32_t playFramesLow = 0;
  uint32_t playFramesHigh = 0;
  int eventFlags[kEventFlagCount] = {};
  // 1 when the file was read but holds values the game cannot use (an id, a level or a
  // count out of range, a position off its map) or was cut short before its last field; such
  // a slot is shown as damaged and cannot be continued. The mark outlives the world resets
  // that empty the images.
  int unusable = 0;
};
