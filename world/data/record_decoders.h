// Decoding of the fixed-record files "sys\item0003.dat", "sys\magi0001.dat" and
// "sys\stat0002.dat" (256-byte records; bytes past the end of the file read as zero).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "world/item_record.h"
#include "world/magic_record.h"

inline constexpr size_t kRecordBytes = 256;
inline constexpr size_t kRecordFileBufferBytes = 524288;
inline constexpr size_t kCharacterStatsBytes = 12288;  // 48 records

ItemRecord DecodeItemRecord(std::span<const uint8_t> file, int record);
MagicRecord DecodeMagicRecord(std::span<const uint8_t> file, int record);

// One character's starting values.
struct CharacterStatsRow {
  int level = 0;
  int exp = 0;
  int growth[4] = {};
  int weapon = 0;
  int armour[4] = {};
  int evasion = 0;
  int hitRate = 0;
  int magicEvasion = 0;
  int magicAccuracy = 0;
  int criticalRate = 0;
};

CharacterStatsRow DecodeCharacterStatsRow(std::span<const uint8_t> file, int character);

// The values the game can use: level 0..99 (0 marks an unused character), experience not
// negative, growth and percentages 0..255 (a save keeps one byte of each), equipment an
// item id 0..303.
bool CharacterStatsRowInRange(const CharacterStatsRow& row);

bool IsItemId(int id);   // 0..303
bool IsMagicId(int id);  // 0..120
