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
  int contained = 0;
  for (const FileNameRow& row : world.scenarioList) {
    if (platform::IsContainedRelativeName(row.Name())) ++contained;
    (void)platform::NativePath(row.Name());
  }
  return contained >= 0 ? 0 : 0;
}
