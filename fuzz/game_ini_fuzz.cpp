// A "Game.ini" of any content: every setting it leaves is one the game can use, and the
// file written back at exit reads again as the same settings and is written back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system.h"
#include "fuzz_file.h"
#include "platform/file.h"
#include "world/load_file.h"
#include "world/settings/settings_files.h"

namespace {

// Both ends count as inside: InRange(3, 0, 3) is true.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Gives false at the first setting outside what is listed here; the caller turns that into a trap.
// It looks only at the settings in memory, so it can judge them before anything is written back.
bool Usable(const System& s) {
  if (!InRange(s.fullScreen, 0, 1) || !InRange(s.vsync, 0, 1) || !InRange(s.frameSkip, 0, 1)) return false;
  if (!InRange(s.timerMode, 0, 3) || !InRange(s.framePatternMode, 0, 2)) return false;
  if (s.soundMode != SOUND_NONE && s.soundMode != SOUND_OGG) return false;
  if (s.glyphFont != 1 || !InRange(s.fontQuality, 0, 1)) return false;
  if (!InRange(s.dataDirRelative, 0, 1) || !InRange(s.input.padInputSetting, 0, 1)) return false;
  // A volume must be a whole number of steps as well as within the limit, so a value between two
  // steps is refused even when it is small enough.
  for (const int volume : {s.bgmVolume, s.seVolume}) {
    if (!InRange(volume, 0, kVolumeStepMax * kVolumePerStep) || volume % kVolumePerStep != 0) return false;
  }
  // The pad buttons are held twice, and both copies must agree: for k = 3, a button of 2 in
  // padButtonMap[3] needs a 2 in optionValues[9].
  for (int k = 0; k < 4; ++k) {
    if (s.input.padButtonMap[k] > 9 || s.optionValues[6 + k] != s.input.padButtonMap[k]) return false;
  }
  if (!InRange(s.optionValues[4], 0, kVolumeStepMax) || !InRange(s.optionValues[5], 0, kVolumeStepMax)) return false;
  return std::isfinite(s.uvBias) && std::fabs(s.uvBias) < 1.0f / 1024;
}

// The floating-point bias is compared exactly. That works because Usable has already refused a NaN
// in the first settings, and a NaN would not even equal itself.
bool SameSettings(const System& a, const System& b) {
  return a.fullScreen == b.fullScreen && a.vsync == b.vsync && a.frameSkip == b.frameSkip &&
         a.timerMode == b.timerMode && a.framePatternMode == b.framePatternMode &&
         a.soundMode == b.soundMode && a.fontQuality == b.fontQuality &&
         a.dataDirRelative == b.dataDirRelative && a.input.padInputSetting == b.input.padInputSetting &&
         a.bgmVolume == b.bgmVolume && a.seVolume == b.seVolume && a.uvBias == b.uvBias;
}

// An unreadable file traps here, so the caller never mistakes a failed read for empty content.
std::vector<uint8_t> ReadBack(const std::u16string& path) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadFileBytes(path, 1024, bytes)) __builtin_trap();
  return bytes;
}

}  // namespace

// Reads the input, checks the settings, writes them, reads that file into a second System and
// writes it again. Each trap ends the process, which is how the fuzzer learns that a step failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string input = WriteFuzzFile("Game.ini", data, size);
  const std::u16string written = FuzzFilePath("Game.ini.written");
  auto first = std::make_unique<System>();
  CLoadFile(first.get(), nullptr).ReadGameIni(input);
  if (!Usable(*first)) __builtin_trap();
  if (!CLoadFile(first.get(), nullptr).WriteGameIni(written)) __builtin_trap();
  const std::vector<uint8_t> once = ReadBack(written);
  // The written size is fixed and does not follow the input: an empty input must also give
  // kGameIniSize bytes.
  if (once.size() != kGameIniSize) __builtin_trap();

  // A fresh System, so that a setting the file fails to carry cannot be hidden by a value left
  // over from the first read.
  auto second = std::make_unique<System>();
  CLoadFile(second.get(), nullptr).ReadGameIni(written);
  if (!SameSettings(*first, *second)) __builtin_trap();
  // Overwrites the first written file; its bytes are still held in once for the comparison below.
  if (!CLoadFile(second.get(), nullptr).WriteGameIni(written)) __builtin_trap();
  if (ReadBack(written) != once) __builtin_trap();
  return 0;
}
