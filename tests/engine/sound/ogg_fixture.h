// Test fixtures for the sound code: Ogg Vorbis files made on the spot, their straight
// decode for comparisons, and a temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace sound_test {

// Interleaved frames whose samples tell where they came from: a rising chirp on the left,
// a falling one on the right, each starting at `seed` (so two tracks differ).
std::vector<int16_t> Chirp(size_t frames, int seed = 0, int channels = 2);

// Encodes interleaved 16-bit samples as Ogg Vorbis.
void WriteOgg(const std::filesystem::path& path, const std::vector<int16_t>& samples,
              long rate = 44100, int channels = 2);

// The whole file decoded straight through, interleaved.
std::vector<int16_t> DecodeWhole(const std::filesystem::path& path);

// UTF-16 text with a byte-order mark.
void WriteUtf16(const std::filesystem::path& path, const std::u16string& text);

// The game's path of a native path.
std::u16string GamePath(const std::filesystem::path& path);

// Largest difference between `got` and `want[offset ...]` over `count` samples.
int MaxDifference(const int16_t* got, const std::vector<int16_t>& want, size_t offset,
                  size_t count);

using TempDir = tesvi_test::TempDir;

}  // namespace sound_test
