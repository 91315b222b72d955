#include "engine/system.h"

#include <cstring>

namespace {
// The first 24 bytes of "Game.ini" when the file is missing.
constexpr uint8_t kDefaultIniImage[24] = {
    0, 1, 0, 1, 1, 0xBD, 0x37, 0x86, 0x35, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1,
};
}  // namespace

System::System() {
  std::memcpy(iniImage, kDefaultIniImage, sizeof iniImage);
  const char16_t defaultDir[] = u"data\\";
  std::memcpy(dirTxtSetting, defaultDir, sizeof defaultDir);
  optionValuesPtr = optionValues;
  input.padButtonMapPtr = input.padButtonMap;
}
