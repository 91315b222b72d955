// Name lists of any content, at the three widths and leading rows the game reads.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_world.h"
#include "world/data/text_table_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapSceneEntity& world = FuzzWorld();
  const std::span<const uint8_t> file(data, size);
  ReadNameRows(file, 12, 1, 303, world.itemNames.text, world.itemNames.lengths);
  ReadNameRows(file, 12, 1, 351, world.monsterNames.text, world.monsterNames.lengths);
  ReadNameRows(file, 18, 1, 119, world.systemWords.text, world.systemWords.lengths);
  ReadNameRows(file, 10, 0, 48, world.characterNames.text, world.characterNames.lengths);
  // A row's name never reaches past its row.
  for (int r = 0; r < 352; ++r) {
    if (world.monsterNames.Row(r).size() > 12) __builtin_trap();
  }
  for (int r = 0; r < 48; ++r) {
    if (world.characterNames.Row(r).size() > 10) __builtin_trap();
  }
  return 0;
}
