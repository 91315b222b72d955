// Build step: puts beside the game what its start-up reads. "dir.txt" naming the sample data
// directory, and, only when there is none yet, a "Game.ini" with audible volumes and the pad's
// four buttons apart (a missing file is silent and puts every action on the A button). Both
// are written by the game's own writers.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/system.h"
#include "platform/file.h"
#include "platform/path.h"
#include "world/load_file.h"
#include "world/settings/settings_files.h"

namespace {
constexpr int kMusicStep = 10;
constexpr int kEffectStep = 12;
// Pad button of confirm, cancel, menu and page: A, B, X, Y.
constexpr uint8_t kPadButtons[4] = {0, 1, 2, 3};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
    return 2;
  }
  std::u16string folder = platform::FromUtf8(argv[1]);
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += u'/';

  System system;
  CLoadFile files(&system, nullptr);
  SetBufferText(system.dirTxtSetting, u"data\\");
  if (!files.WriteDirTxt(folder + u"dir.txt")) {
    std::fprintf(stderr, "cannot write %sdir.txt\n", argv[1]);
    return 1;
  }
  const std::u16string ini = folder + u"Game.ini";
  if (platform::FileExists(ini)) return 0;
  files.ReadGameIni(ini);  // not there: the settings of a missing file
  system.bgmVolume = kMusicStep * kVolumePerStep;
  system.seVolume = kEffectStep * kVolumePerStep;
  for (int k = 0; k < 4; ++k) system.input.padButtonMap[k] = kPadButtons[k];
  if (!files.WriteGameIni(ini)) {
    std::fprintf(stderr, "cannot write %sGame.ini\n", argv[1]);
    return 1;
  }
  return 0;
}
