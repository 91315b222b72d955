// "Game.ini" (40 bytes of display, timing, sound, font, pad and volume settings) and
// "dir.txt" (the data directory) beside the executable. The readers and writers themselves
// are CLoadFile members (world/load_file.h); these are the pieces around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class System;

inline constexpr size_t kGameIniSize = 40;
inline constexpr int kVolumeStepMax = 20;
inline constexpr int kVolumePerStep = 500;
// "dir.txt": at most this many code units of the path are read, and written back.
inline constexpr size_t kDirTxtReadUnits = 80;
inline constexpr size_t kDirTxtWriteUnits = 159;

// The data directory from the "dir.txt" text: dirTxtWork, or exeDir + dirTxtWork when the
// settings say it is relative. Stored in system.dataDir (cut to fit its buffer).
void ComposeDataDir(System& system);

// The 40 bytes that WriteGameIni puts in the file.
void BuildGameIniBytes(const System& system, uint8_t (&bytes)[kGameIniSize]);

// A zero-terminated UTF-16 buffer as a string view (up to the first 0 or the buffer's end).
template <size_t N>
std::u16string_view BufferText(const char16_t (&buffer)[N]) {
  std::u16string_view text(buffer, N);
  return text.substr(0, text.find(u'\0'));
}
// Copies text into a zero-terminated buffer, cut to fit.
template <size_t N>
void SetBufferText(char16_t (&buffer)[N], std::u16string_view text) {
  const size_t length = text.size() < N ? text.size() : N - 1;
  for (size_t i = 0; i < N; ++i) buffer[i] = i < length ? text[i] : u'\0';
}
