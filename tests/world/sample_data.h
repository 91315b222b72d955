// Where the sample data set made by the data maker lives, when it has been made.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace world_test {

// The sample data folder: $TESVI_SAMPLE_DATA, else this build's game folder, else the
// release build's. Empty when none holds the data yet.
inline std::optional<std::filesystem::path> FindSampleData() {
  std::filesystem::path candidates[3];
  if (const char* env = std::getenv("TESVI_SAMPLE_DATA")) candidates[0] = env;
  candidates[1] = std::filesystem::path(TESVI_GAME_DIR) / "data";
  candidates[2] = std::filesystem::path(TESVI_SOURCE_DIR) / "build" / "release" / "game" / "data";
  for (const auto& dir : candidates) {
    if (!dir.empty() && std::filesystem::exists(dir / "sys" / "item0003.dat")) return dir;
  }
  return std::nullopt;
}

}  // namespace world_test
