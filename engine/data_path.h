// Paths of the data files: the data directory of System followed by a name relative to it.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

#include "engine/system.h"

// System::dataDir up to its terminating 0 (or the whole buffer when it has none).
inline std::u16string_view DataDirText(const System& system) {
  const std::u16string_view dir(system.dataDir, std::size(system.dataDir));
  return dir.substr(0, dir.find(u'\0'));
}

inline std::u16string DataFilePath(const System& system, std::u16string_view relative) {
  std::u16string path(DataDirText(system));
  path += relative;
  return path;
}
