// Ogg Vorbis files read through our file layer, and the format the sound device plays.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file.h"

// The open file behind a decoder, with the position vorbisfile asks for.
struct OggFileSource {
  platform::File file;
  int64_t position = 0;
  int64_t size = 0;
};

enum class OggOpen { kOk, kNoFile, kNotOgg };

// Opens the file and the decoder on it. On kOk the source must outlive `vf` (ov_clear
// first, then the source).
OggOpen OpenOggFile(std::u16string_view path, OggVorbis_File& vf,
                    std::unique_ptr<OggFileSource>& source);

// OpenOggFile with its failure printed on the standard streams (the open error or the
// not-Ogg line). True when the file is open.
bool OpenOggFileOrReport(std::u16string_view path, OggVorbis_File& vf,
                         std::unique_ptr<OggFileSource>& source);

// True when every logical stream is 44,100 Hz stereo, the only format the voices play.
bool HasPlayableFormat(OggVorbis_File& vf);

// Messages on the standard streams.
void PrintNotOgg();
void PrintOpenError(std::u16string_view path);
void PrintWrongFormat(std::u16string_view path);
void PrintNotContained(std::u16string_view name);

// One ov_read: little-endian, signed 16-bit.
long ReadPcm(OggVorbis_File& vf, uint8_t* buffer, int bytes, int* section);
