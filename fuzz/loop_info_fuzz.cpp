// A music track's ".sli" loop file of any content: read as the music slots read it, and
// read the same way twice.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/sound/loop_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const LoopInfo info = ParseLoopInfo(file);
  const LoopInfo again = ParseLoopInfo(file);
  if (info.loopStart != again.loopStart || info.loopLength != again.loopLength) __builtin_trap();
  return 0;
}
