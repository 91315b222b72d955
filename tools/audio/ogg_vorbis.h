// Ogg Vorbis encoding of the sample data's sound, and the decoding the loop placement needs.
#pragma once

#include <cstdint>
#include <vector>

namespace tesvi::audio {

// Frame positions, counted from the start, at which the decoder's reads of the file end when
// it is read straight through with reads as large as it likes: the edges of its decoded
// packets, the file's end last. Empty when the bytes are no Ogg Vorbis stream.
std::vector<uint32_t> DecodedReadEnds(const std::vector<uint8_t>& ogg);

// The whole file decoded to interleaved stereo 16-bit PCM; empty when it is not Ogg Vorbis.
std::vector<int16_t> DecodeOggVorbis(const std::vector<uint8_t>& ogg);

}  // namespace tesvi::audio
