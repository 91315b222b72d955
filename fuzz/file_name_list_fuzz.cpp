// File-name lists of any content, and the check that their names stay in the data folder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_world.h"
#include "platform/path.h"
#include "world/data/text_table_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapSceneEntity& world = FuzzWorld();
  const std::span<const uint8_t> file(data, size);
  ReadFileNameRows(file, world.scenarioList);
  ReadFileNameRows(file, world.mapTextureNames);
  for (const FileNameRow& row : world.scenarioList) {
    const std::u16string_view name = row.Name();
    if (name.size() > 18) __builtin_trap();  // a line fills 18 characters of its row
    if (platform::IsContainedRelativeName(name) && platform::NativePath(name).empty()) {
      __builtin_trap();
    }
  }
  return 0;
}
