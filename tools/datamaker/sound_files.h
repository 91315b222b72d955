// Music and effect files: Ogg Vorbis at 44,100 Hz stereo, and the loop file of every music file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datamaker/bytes.h"

namespace datamaker {

// Interleaved stereo 16-bit PCM to an Ogg Vorbis file. The stream serial number is fixed, so
// the same samples always give the same bytes.
Bytes EncodeOgg(const std::vector<int16_t>& stereo);

// The ".sli" loop file: "LoopStart=", a line the reader skips, "LoopLength=", one more line.
Bytes MakeLoopFile(uint32_t loopStart, uint32_t loopLength);

struct SoundFile {
  std::u16string name;  // under the data directory, as the sound list names it
  Bytes bytes;
  bool music = false;
  uint32_t loopStart = 0, loopLength = 0, frames = 0;
};

// Music 0..63 and effects 0..31, in sound-list order.
std::vector<SoundFile> MakeSoundFiles();

}  // namespace datamaker
