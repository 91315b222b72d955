/*
 * Turns fixed-size file records into structs by reading each field at its byte offset. The
 * decoders do not judge what they read: values pass through unchanged, and fields past the end of
 * the file become zero. CharacterStatsRowInRange is the separate test for a decoded character row,
 * and it uses IsItemId for the equipment.
 */
#include "world/data/record_decoders.h"

#include "world/little_endian.h"
#include "world/world_limits.h"

namespace {

// Widened before multiplying, so the offset is computed in size_t; record 2 starts at byte 512.
size_t RecordStart(int record) { return static_cast<size_t>(record) * kRecordBytes; }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// Id 0, the empty item, counts as valid, so an empty equipment slot passes.
bool IsItemId(int id) { return InRange(id, 0, kItemRows - 1); }

bool IsMagicId(int id) { return InRange(id, 0, kMagicRows - 1); }

// The id comes from the record number, not from the file. Bytes 0..63 of the record are not read.
ItemRecord DecodeItemRecord(std::span<const uint8_t> file, int record) {
  const size_t base = RecordStart(record);
  ItemRecord item;
  item.id = record;
  item.targetKind = ReadU8(file, base + 64);
  item.effectType = ReadU8(file, base + 65);
  item.poseClass = ReadU8(file, base + 66);
  item.subtype = ReadU8(file, base + 67);
  item.attackCode = ReadU8(file, base + 68);
  item.weak = ReadU8(file, base + 69);
  item.resist = ReadU8(file, base + 70);
  item.immune = ReadU8(file, base + 71);
  item.discardFlag = ReadU8(file, base + 72);
  item.saleFlag = ReadU8(file, base + 73);
  item.consumable = ReadU8(file, base + 74);
  item.power = ReadI32LE(file, base + 80);
  item.price = ReadI32LE(file, base + 84);
  for (int c = 0; c < kCharacterCount; ++c) {
    // One byte per character, indexed by character number: character 40 is at offset 136.
    item.cannotEquip[c] = ReadU8(file, base + 96 + static_cast<size_t>(c));
  }
  return item;
}

MagicRecord DecodeMagicRecord(std::span<const uint8_t> file, int record) {
  const size_t base = RecordStart(record);
  MagicRecord magic;
  magic.id = record;
  magic.targetKind = ReadU8(file, base + 64);
  magic.effectType = ReadU8(file, base + 65);
  magic.elementCode = ReadU8(file, base + 66);
  // A single byte, so magic power cannot exceed 255, unlike the 32-bit power of an item.
  magic.power = ReadU8(file, base + 67);
  magic.mpCost = ReadU8(file, base + 68);
  magic.enCost = ReadU8(file, base + 69);
  return magic;
}

// The row is sixteen consecutive 32-bit values in bytes 0..63; growth[3], for instance, is at 8 +
// 12 = 20.
CharacterStatsRow DecodeCharacterStatsRow(std::span<const uint8_t> file, int character) {
  const size_t base = RecordStart(character);
  CharacterStatsRow row;
  row.level = ReadI32LE(file, base + 0);
  row.exp = ReadI32LE(file, base + 4);
  for (size_t k = 0; k < 4; ++k) row.growth[k] = ReadI32LE(file, base + 8 + 4 * k);
  row.weapon = ReadI32LE(file, base + 24);
  for (size_t k = 0; k < 4; ++k) row.armour[k] = ReadI32LE(file, base + 28 + 4 * k);
  row.evasion = ReadI32LE(file, base + 44);
  row.hitRate = ReadI32LE(file, base + 48);
  row.magicEvasion = ReadI32LE(file, base + 52);
  row.magicAccuracy = ReadI32LE(file, base + 56);
  row.criticalRate = ReadI32LE(file, base + 60);
  return row;
}

// An all-zero row passes, so a character whose record lies past the end of the file is accepted as
// unused.
bool CharacterStatsRowInRange(const CharacterStatsRow& row) {
  if (!InRange(row.level, 0, kMaxLevel) || row.exp < 0) return false;
  for (int g : row.growth) {
    if (!InRange(g, 0, 255)) return false;
  }
  if (!IsItemId(row.weapon)) return false;
  for (int a : row.armour) {
    if (!IsItemId(a)) return false;
  }
  for (int percent : {row.evasion, row.hitRate, row.magicEvasion, row.magicAccuracy,
                      row.criticalRate}) {
    if (!InRange(percent, 0, 255)) return false;
  }
  return true;
}
