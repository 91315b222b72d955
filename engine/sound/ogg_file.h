// Ogg Vorbis files read through our file layer, and the format the sound device plays.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sound/sound_report.h"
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

// OpenOggFile with its failure in the report (the open error or the not-Ogg line). True
// when the file is open.
bool OpenOggFileOrReport(std::u16string_view path, OggVorbis_File& vf,
                         std::unique_ptr<OggFileSource>& source, SoundReport& report);

// True when every logical stream is 44,100 Hz stereo, the only format the voices play.
bool HasPlayableFormat(OggVorbis_File& vf);

// Messages for the standard streams.
void ReportNotOgg(SoundReport& report);
void ReportOpenError(std::u16string_view path, SoundReport& report);
void ReportWrongFormat(std::u16string_view path, SoundReport& report);
void ReportNotContained(std::u16string_view name, SoundReport& report);

// One ov_read: little-endian, signed 16-bit.
long ReadPcm(OggVorbis_File& vf, uint8_t* buffer, int bytes, int* section);
