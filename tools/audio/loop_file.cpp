// The ".sli" loop file beside each music file.
#include <string>

#include "tools/audio/audio_maker.h"

namespace tesvi::audio {

std::vector<uint8_t> MakeLoopFile(LoopPoints loop) {
  // The reader takes the first non-comment line as the start, skips the line after it, then
  // skips comments to the length line and reads one line more. The skipped lines are
  // comments, so a reader that skips only comments reads the same values.
  const std::string text = "LoopStart=" + std::to_string(loop.start) + "\r\n;\r\nLoopLength=" +
                           std::to_string(loop.length) + "\r\n;\r\n";
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace tesvi::audio
