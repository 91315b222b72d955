/*
 * Moves a game between three forms: the live world, a SaveImage and the bytes of a save file.
 * Saving runs CaptureSaveImage and then PackSaveImage; continuing runs UnpackSaveImage,
 * SaveImageInRange and then ApplySaveImage. The range check sits between the last two because
 * neither of them tests a value. Each pair mirrors the other field by field, so a change of
 * offset, width or order in one half must be made in the other as well.
 */
#include "world/save/save_layout.h"

#include <algorithm>
#include <climits>

#include "engine/system.h"
#include "world/data/record_decoders.h"
#include "world/little_endian.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kCellPixels = 48;
// 9999 x 48 is 479,952, well inside an int.
constexpr int kMaxSavedCell = 9999;     // far beyond any map; keeps cell x 48 in range
constexpr int kFirstMapNumber = 900;    // the maps of the game are 900..917
constexpr int kLastMapNumber = 917;

// Offsets inside a character block.
constexpr size_t kLevelAt = 0;
// The level takes one byte, so the four-byte fields after it start at odd offsets (1, 5, 9 and on)
// without padding. A plain struct laid over the block would not match.
constexpr size_t kExpAt = 1;
constexpr size_t kExpToNextAt = 5;
constexpr size_t kHpAt = 9;
constexpr size_t kEnAt = 13;
constexpr size_t kMpAt = 17;
constexpr size_t kGrowthAt = 21;
constexpr size_t kHitRateAt = 25;
constexpr size_t kEvasionAt = 26;
constexpr size_t kMagicAccuracyAt = 27;
constexpr size_t kMagicEvasionAt = 28;
constexpr size_t kCriticalRateAt = 29;
constexpr size_t kStatusAt = 30;
// The seven status bytes fill 30..36, directly before this.
constexpr size_t kWeaponAt = 37;
constexpr size_t kArmourAt = 41;
constexpr size_t kBackRowAt = 57;
constexpr size_t kLearnPosAt = 58;
constexpr size_t kLearnBaseAt = 62;
constexpr size_t kMagicCountAt = 66;
// 120 ids of four bytes end at 70 + 480 = 550; the remaining 58 bytes of the 608-byte block are
// not written and stay as the caller filled them.
constexpr size_t kMagicIdsAt = 70;

// Character 2 starts at 1216. The blocks lie end to end, and the inventory ids begin at 29,184 =
// 48 x 608.
size_t CharacterBase(int c) { return kSaveCharacterBytes * static_cast<size_t>(c); }

uint32_t Bits(int value) { return static_cast<uint32_t>(value); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Keeps the low eight bits and does not clamp: 256 becomes 0 and -1 becomes 255.
uint8_t Byte(int value) { return static_cast<uint8_t>(value & 0xFF); }

}  // namespace

// Writes just the fields, never the gaps between them, which is why the buffer has to arrive
// zeroed. The spare last entries of the magic and inventory arrays are not written.
void PackSaveImage(const SaveImage& image, std::span<uint8_t> file) {
  for (int c = 0; c < kCharacterCount; ++c) {
    const SaveCharacter& s = image.characters[c];
    const size_t base = CharacterBase(c);
    // An int in the image but one byte in the file, so a level above 255 would not survive a round
    // trip.
    WriteU8(file, base + kLevelAt, Bits(s.level));
    WriteI32LE(file, base + kExpAt, s.exp);
    WriteI32LE(file, base + kExpToNextAt, s.expToNext);
    WriteI32LE(file, base + kHpAt, s.hp);
    WriteI32LE(file, base + kEnAt, s.en);
    WriteI32LE(file, base + kMpAt, s.mp);
    for (size_t k = 0; k < 4; ++k) WriteU8(file, base + kGrowthAt + k, s.growth[k]);
    WriteU8(file, base + kHitRateAt, s.hitRate);
    WriteU8(file, base + kEvasionAt, s.evasion);
    WriteU8(file, base + kMagicAccuracyAt, s.magicAccuracy);
    WriteU8(file, base + kMagicEvasionAt, s.magicEvasion);
    WriteU8(file, base + kCriticalRateAt, s.criticalRate);
    for (size_t k = 0; k < 7; ++k) WriteU8(file, base + kStatusAt + k, s.status[k]);
    WriteI32LE(file, base + kWeaponAt, s.weapon);
    for (size_t k = 0; k < 4; ++k) WriteI32LE(file, base + kArmourAt + 4 * k, s.armour[k]);
    WriteU8(file, base + kBackRowAt, s.backRow);
    WriteI32LE(file, base + kLearnPosAt, s.learnPos);
    WriteI32LE(file, base + kLearnBaseAt, s.learnBase);
    WriteI32LE(file, base + kMagicCountAt, s.magicCount);
    for (size_t j = 0; j < kSavedMagicEntries; ++j) {
      WriteI32LE(file, base + kMagicIdsAt + 4 * j, s.magicIds[j]);
    }
  }
  // Ids and quantities are two separate runs, not pairs: entry 2 has its id at 29,184 + 8 = 29,192
  // and its quantity at 30,396 + 2 = 30,398.
  for (size_t e = 0; e < kSavedInventorySlots; ++e) {
    WriteI32LE(file, kSaveInventoryItemsAt + 4 * e, image.inventoryItems[e]);
    WriteU8(file, kSaveInventoryQuantityAt + e, image.inventoryQuantity[e]);
  }
  WriteI32LE(file, kSaveInventoryCountAt, image.inventoryCount);
  WriteI32LE(file, kSaveMapAt, image.currentMap);
  WriteI32LE(file, kSaveColumnAt, image.playerColumn);
  WriteI32LE(file, kSaveRowAt, image.playerRow);
  for (size_t i = 0; i < kPartySize; ++i) WriteU8(file, kSavePartyAt + i, image.partyMembers[i]);
  for (size_t c = 0; c < kCharacterCount; ++c) WriteU8(file, kSaveAbsentAt + c, image.absent[c]);
  WriteI32LE(file, kSaveGoldAt, image.gold);
  WriteU32LE(file, kSavePlayLowAt, image.playFramesLow);
  WriteU32LE(file, kSavePlayHighAt, image.playFramesHigh);
  // The flags come after the play time: flag 0 overwrites the play time's top byte.
  for (size_t k = 0; k < kEventFlagCount; ++k) {
    WriteI32LE(file, kSaveFlagsAt + 4 * k, image.eventFlags[k]);
  }
}

// Overwrites every field except the unusable mark, which the caller sets. Nothing is checked here:
// an empty file gives an image of zeros, which SaveImageInRange then refuses, since map 0 is below
// 900.
void UnpackSaveImage(std::span<const uint8_t> file, SaveImage& image) {
  for (int c = 0; c < kCharacterCount; ++c) {
    SaveCharacter& s = image.characters[c];
    const size_t base = CharacterBase(c);
    s.level = ReadU8(file, base + kLevelAt);
    s.exp = ReadI32LE(file, base + kExpAt);
    s.expToNext = ReadI32LE(file, base + kExpToNextAt);
    s.hp = ReadI32LE(file, base + kHpAt);
    s.en = ReadI32LE(file, base + kEnAt);
    s.mp = ReadI32LE(file, base + kMpAt);
    for (size_t k = 0; k < 4; ++k) s.growth[k] = ReadU8(file, base + kGrowthAt + k);
    s.hitRate = ReadU8(file, base + kHitRateAt);
    s.evasion = ReadU8(file, base + kEvasionAt);
    s.magicAccuracy = ReadU8(file, base + kMagicAccuracyAt);
    s.magicEvasion = ReadU8(file, base + kMagicEvasionAt);
    s.criticalRate = ReadU8(file, base + kCriticalRateAt);
    for (size_t k = 0; k < 7; ++k) s.status[k] = ReadU8(file, base + kStatusAt + k);
    s.weapon = ReadI32LE(file, base + kWeaponAt);
    for (size_t k = 0; k < 4; ++k) s.armour[k] = ReadI32LE(file, base + kArmourAt + 4 * k);
    s.backRow = ReadU8(file, base + kBackRowAt);
    s.learnPos = ReadI32LE(file, base + kLearnPosAt);
    s.learnBase = ReadI32LE(file, base + kLearnBaseAt);
    s.magicCount = ReadI32LE(file, base + kMagicCountAt);
    for (size_t j = 0; j < kSavedMagicEntries; ++j) {
      s.magicIds[j] = ReadI32LE(file, base + kMagicIdsAt + 4 * j);
    }
    // The file has no bytes for this spare entry. It is cleared here because the image may be a
    // reused one, so that a full list of 120 ids is still followed by a 0.
    s.magicIds[kSavedMagicEntries] = 0;
  }
  for (size_t e = 0; e < kSavedInventorySlots; ++e) {
    image.inventoryItems[e] = ReadI32LE(file, kSaveInventoryItemsAt + 4 * e);
    image.inventoryQuantity[e] = ReadU8(file, kSaveInventoryQuantityAt + e);
  }
  // The spare inventory entry likewise has no bytes in the file and is reset by hand.
  image.inventoryItems[kSavedInventorySlots] = 0;
  image.inventoryQuantity[kSavedInventorySlots] = 0;
  image.inventoryCount = ReadI32LE(file, kSaveInventoryCountAt);
  image.currentMap = ReadI32LE(file, kSaveMapAt);
  image.playerColumn = ReadI32LE(file, kSaveColumnAt);
  image.playerRow = ReadI32LE(file, kSaveRowAt);
  for (size_t i = 0; i < kPartySize; ++i) image.partyMembers[i] = ReadU8(file, kSavePartyAt + i);
  for (size_t c = 0; c < kCharacterCount; ++c) image.absent[c] = ReadU8(file, kSaveAbsentAt + c);
  image.gold = ReadI32LE(file, kSaveGoldAt);
  image.playFramesLow = ReadU32LE(file, kSavePlayLowAt);
  image.playFramesHigh = ReadU32LE(file, kSavePlayHighAt);
  for (size_t k = 0; k < kEventFlagCount; ++k) {
    image.eventFlags[k] = ReadI32LE(file, kSaveFlagsAt + 4 * k);
  }
}

// Stops at the first bad value. It covers what could lead outside a table or a map; experience,
// HP, EN, MP, rates, status, quantities and flags pass unexamined.
bool SaveImageInRange(const SaveImage& image) {
  for (const SaveCharacter& s : image.characters) {
    if (!InRange(s.level, 0, kMaxLevel)) return false;
    if (!IsItemId(s.weapon)) return false;
    for (int a : s.armour) {
      if (!IsItemId(a)) return false;
    }
    // The upper bound is inclusive, so a position one past the last list entry is accepted.
    if (!InRange(s.learnPos, 0, kLearnListLength) || !InRange(s.learnBase, 0, kLearnListLength)) {
      return false;
    }
    if (!InRange(s.magicCount, 0, kSavedMagicEntries)) return false;
    // All 120 entries are tested, not just the first magicCount, because ApplySaveImage copies
    // them all.
    for (int j = 0; j < kSavedMagicEntries; ++j) {
      if (!IsMagicId(s.magicIds[j])) return false;
    }
  }
  // Slots beyond inventoryCount are tested too, for the same reason.
  for (int e = 0; e < kSavedInventorySlots; ++e) {
    if (!IsItemId(image.inventoryItems[e])) return false;
  }
  if (!InRange(image.inventoryCount, 0, kSavedInventorySlots)) return false;
  if (!InRange(image.currentMap, kFirstMapNumber, kLastMapNumber)) return false;
  // Keeps the multiplication by 48 in ApplySaveImage from overflowing. Whether the cell lies on
  // its own map is a separate test, made when the file is loaded.
  if (!InRange(image.playerColumn, 0, kMaxSavedCell)) return false;
  if (!InRange(image.playerRow, 0, kMaxSavedCell)) return false;
  for (uint8_t member : image.partyMembers) {
    // This must come before the next line, which uses the member number as an index into the
    // characters.
    if (member >= kCharacterCount) return false;
    // Level 0 passes the check above for characters in general, but not for one who is in the
    // party.
    if (image.characters[member].level < 1) return false;
  }
  // No upper test is needed: kMaxGold is the largest int.
  return image.gold >= 0;
}

// Leaves the world untouched. Counts are clamped to the saved slots, while most one-byte fields go
// through Byte and keep only their low bits.
void CaptureSaveImage(const MapSceneEntity& world, const System& system, SaveImage& image) {
  for (int c = 0; c < kCharacterCount; ++c) {
    const CharacterRecord& live = world.characters[c];
    SaveCharacter& s = image.characters[c];
    s.level = live.level;
    s.exp = live.exp;
    s.expToNext = live.expToNext;
    s.hp = live.hp;
    s.en = live.en;
    s.mp = live.mp;
    for (int k = 0; k < 4; ++k) s.growth[k] = Byte(live.growth[k]);
    s.hitRate = Byte(live.hitRate);
    s.evasion = Byte(live.evasion);
    s.magicAccuracy = Byte(live.magicAccuracy);
    s.magicEvasion = Byte(live.magicEvasion);
    s.criticalRate = Byte(live.criticalRate);
    // This order is the order of the bytes in the file, and ApplySaveImage reads it back by index.
    // Swapping two entries would exchange those conditions in existing saves.
    const int status[7] = {live.poison, live.paralysis, live.sleep, live.confusion,
                           live.stone,  live.silence,   live.down};
    for (int k = 0; k < 7; ++k) s.status[k] = Byte(status[k]);
    s.weapon = live.weapon;
    for (int k = 0; k < 4; ++k) s.armour[k] = live.armour[k];
    s.backRow = Byte(live.backRow);
    s.learnPos = live.learnPos;
    s.learnBase = live.learnBase;
    for (int j = 0; j < kSavedMagicEntries; ++j) s.magicIds[j] = world.learnedMagic[c][j].magicId;
    s.magicIds[kSavedMagicEntries] = 0;
    // With 130 spells learned, the first 120 ids are kept and the count becomes 120, so it never
    // points past the saved list.
    s.magicCount = std::clamp(world.learnedMagicCount[c], 0, kSavedMagicEntries);
  }
  for (int e = 0; e < kSavedInventorySlots; ++e) {
    image.inventoryItems[e] = world.inventory[e].itemId;
    // Clamped instead of cut by Byte, which would turn 300 into 44; here it becomes 255, and a
    // negative quantity becomes 0.
    image.inventoryQuantity[e] = static_cast<uint8_t>(std::clamp(world.inventoryQuantity[e], 0, 255));
  }
  image.inventoryItems[kSavedInventorySlots] = 0;
  image.inventoryQuantity[kSavedInventorySlots] = 0;
  image.inventoryCount = std::clamp(world.inventoryCount, 0, kSavedInventorySlots);
  const SceneState& scene = world.scene;
  image.currentMap = scene.currentMap;
  // Only the cell is kept: a worldX of 500 gives column 10, and loading returns the player to 480,
  // the cell's left edge.
  image.playerColumn = world.objects[kPlayerObject].worldX / kCellPixels;
  image.playerRow = world.objects[kPlayerObject].worldY / kCellPixels;
  for (int i = 0; i < kPartySize; ++i) image.partyMembers[i] = Byte(scene.partyMembers[i]);
  for (int c = 0; c < kCharacterCount; ++c) image.absent[c] = Byte(scene.absent[c]);
  image.gold = scene.gold;
  image.playFramesLow = system.playFramesLow;
  image.playFramesHigh = system.playFramesHigh;
  for (int k = 0; k < kEventFlagCount; ++k) image.eventFlags[k] = scene.eventFlags[k];
  // SaveGame copies this image over the slot's old one, so saving onto a damaged slot makes it
  // usable again.
  image.unusable = 0;
}

// Trusts its input, so the caller must have passed the image through SaveImageInRange, as
// ApplySaveSlot does. Of the player object only the map position is set; its screen and camera
// fields keep their old values until something recomputes them.
void ApplySaveImage(const SaveImage& image, MapSceneEntity& world, System& system) {
  for (int c = 0; c < kCharacterCount; ++c) {
    const SaveCharacter& s = image.characters[c];
    CharacterRecord& live = world.characters[c];
    live.level = s.level;
    live.exp = s.exp;
    live.expToNext = s.expToNext;
    live.hp = s.hp;
    live.en = s.en;
    live.mp = s.mp;
    for (int k = 0; k < 4; ++k) live.growth[k] = s.growth[k];
    live.hitRate = s.hitRate;
    live.evasion = s.evasion;
    live.magicAccuracy = s.magicAccuracy;
    live.magicEvasion = s.magicEvasion;
    live.criticalRate = s.criticalRate;
    // The indexes follow the status array in CaptureSaveImage.
    live.poison = s.status[0];
    live.paralysis = s.status[1];
    live.sleep = s.status[2];
    live.confusion = s.status[3];
    live.stone = s.status[4];
    live.silence = s.status[5];
    live.down = s.status[6];
    live.weapon = s.weapon;
    for (int k = 0; k < 4; ++k) live.armour[k] = s.armour[k];
    live.backRow = s.backRow;
    live.learnPos = s.learnPos;
    live.learnBase = s.learnBase;
    // Only the id is set; anything else in the entry keeps its value.
    for (int j = 0; j < kSavedMagicEntries; ++j) world.learnedMagic[c][j].magicId = s.magicIds[j];
    world.learnedMagicCount[c] = s.magicCount;
  }
  // Live slots from 303 on are not cleared; the restored count, at most 303, leaves them out of
  // use.
  for (int e = 0; e < kSavedInventorySlots; ++e) {
    world.inventory[e].itemId = image.inventoryItems[e];
    world.inventoryQuantity[e] = image.inventoryQuantity[e];
  }
  world.inventoryCount = image.inventoryCount;
  SceneState& scene = world.scene;
  scene.currentMap = image.currentMap;
  world.objects[kPlayerObject].worldX = image.playerColumn * kCellPixels;
  world.objects[kPlayerObject].worldY = image.playerRow * kCellPixels;
  for (int i = 0; i < kPartySize; ++i) scene.partyMembers[i] = image.partyMembers[i];
  for (int c = 0; c < kCharacterCount; ++c) scene.absent[c] = image.absent[c];
  scene.gold = image.gold;
  // The play time belongs to System, not to the world, hence the third parameter.
  system.playFramesLow = image.playFramesLow;
  system.playFramesHigh = image.playFramesHigh;
  for (int k = 0; k < kEventFlagCount; ++k) scene.eventFlags[k] = image.eventFlags[k];
}
