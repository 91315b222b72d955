// The item, magic and character record files of any content, with the character values and
// the learning that a new game derives from them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_world.h"
#include "world/data/character_stats.h"
#include "world/data/derived_tables.h"
#include "world/data/record_decoders.h"

// The same bytes are decoded three times, as item, magic and character rows, so one input reaches
// all three decoders.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapSceneEntity& world = FuzzWorld();
  static bool tablesWritten = false;
  // The shared world outlives a run, so the tables are written for the first input only.
  if (!tablesWritten) {
    WriteExperienceTables(world);
    tablesWritten = true;
  }
  const std::span<const uint8_t> file(data, size);
  for (int r = 0; r < kItemRows; ++r) world.items[r] = DecodeItemRecord(file, r);
  for (int r = 0; r < kMagicRows; ++r) world.magic[r] = DecodeMagicRecord(file, r);
  CharacterStatsRow rows[kCharacterCount];
  for (int c = 0; c < kCharacterCount; ++c) {
    rows[c] = DecodeCharacterStatsRow(file, c);
    // One row out of range ends the run before NewGame, with the items and magic already replaced.
    if (!CharacterStatsRowInRange(rows[c])) return 0;
  }
  world.NewGame();
  for (int c = 0; c < kCharacterCount; ++c) {
    CharacterRecord& character = world.characters[c];
    character.level = rows[c].level;
    character.exp = rows[c].exp;
    for (int k = 0; k < 4; ++k) character.growth[k] = rows[c].growth[k];
    character.weapon = rows[c].weapon;
    for (int k = 0; k < 4; ++k) character.armour[k] = rows[c].armour[k];
    // Works on the character and the item table, so level, growth, weapon and armour have to be
    // copied in first.
    DeriveCharacterValues(character, world.items);
    character.expToNext = ExpToNextLevel(world, character);
    RunLearningPass(world, c);
  }
  return 0;
}
