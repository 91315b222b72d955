// A map's files of any content: the map file's size and layers, the event pages of every
// object and the troops, as the scenario loader decodes them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "world/scenario/scenario_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  MapCells cells;
  if (DecodeMapFile(file, cells) == MapFileError::kNone) {
    // Every read of the decoded map, in and beyond it, is answered.
    volatile uint32_t sum = 0;
    for (int y = -1; y <= cells.Height(); y += 7)
      for (int x = -1; x <= cells.Width(); x += 7) sum = sum + cells.At(kPassabilityLayer, x, y);
  }
  for (size_t at = 0; at < file.size() && at < kEventPageFileBytes; at += kEventPageRecordBytes) {
    const ObjectPage page = DecodeEventPage(file.subspan(at));
    if (page.sprite >= kFieldSprites || page.npcFacing < 0 || page.npcFacing > 70) __builtin_trap();
  }
  auto troops = std::make_unique<TroopTable>();
  DecodeTroopFile(file, *troops);
  return 0;
}
