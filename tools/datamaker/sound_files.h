// Music and effect files for the sound list, made by the audio maker (tools/audio).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datamaker/bytes.h"

namespace datamaker {

struct SoundFile {
  std::u16string name;  // under the data directory, as the sound list names it
  Bytes bytes;
  Bytes loopFile;       // the ".sli" beside a music file; empty for an effect
};

// Music 0..63 and effects 0..31, in sound-list order.
std::vector<SoundFile> MakeSoundFiles();

}  // namespace datamaker
