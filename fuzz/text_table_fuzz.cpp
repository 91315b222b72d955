// Text tables of any content.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_world.h"
#include "world/data/text_table_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapSceneEntity& world = FuzzWorld();
  const std::span<const uint8_t> file(data, size);
  // Both tables get the same bytes. No result is checked here, so a run fails only by crashing
  // inside the reader.
  ReadTextEntries(file, world.itemDescriptions);
  ReadTextEntries(file, world.talkTexts);
  return 0;
}
