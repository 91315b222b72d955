/*
 * Finds a map's size in two short reads: the scenario list gives the map file's name, and that
 * file's header gives the size. Width and height count only when the result is true.
 */
#include "world/scenario/map_size.h"

#include <cstdint>
#include <vector>

#include "engine/data_path.h"
#include "platform/file.h"
#include "platform/path.h"
#include "world/data/text_table_readers.h"
#include "world/scenario/scenario_files.h"
#include "world/scenario/scenario_load.h"
#include "world/text_rows.h"

bool ReadMapSize(const System& system, int mapNumber, int& width, int& height) {
  std::vector<uint8_t> bytes;
  // Row 0 of the scenario list names the map file.
  if (!platform::ReadFileBytes(DataFilePath(system, ScenarioListName(mapNumber, 0)), FileNameRowsByteLimit(1),
                               bytes)) {
    return false;
  }
  FileNameRow mapFile[1];
  ReadFileNameRows(bytes, mapFile);
  const std::u16string_view name = mapFile[0].Name();
  if (name.empty() || !platform::IsContainedRelativeName(name)) return false;
  // The limit stops the read at the header, leaving the cells unread. A shorter file can still be
  // read successfully, so the length is tested before decoding.
  if (!platform::ReadFileBytes(DataFilePath(system, name), kMapHeaderBytes, bytes) ||
      bytes.size() < static_cast<size_t>(kMapHeaderBytes)) {
    return false;
  }
  return DecodeMapSize(bytes, width, height);
}
