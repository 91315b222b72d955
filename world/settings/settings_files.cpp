#include "world/settings/settings_files.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/system.h"
#include "platform/file.h"
#include "world/little_endian.h"
#include "world/load_file.h"

namespace {

constexpr float kDefaultUvBias = 1e-6f;
// Half a texel of the 512-pixel textures: a bias this large or larger samples every sprite
// from its neighbouring texels.
constexpr float kUvBiasLimit = 1.0f / 1024;
// The pad rows of the options page choose 0..9 (4..9: no pad button).
constexpr uint8_t kPadButtonChoiceLast = 9;

float FloatFromBytes(const uint8_t* bytes) {
  return std::bit_cast<float>(ReadU32LE(std::span<const uint8_t>(bytes, 4), 0));
}

void PutFloatBytes(float value, uint8_t* bytes) {
  WriteU32LE(std::span<uint8_t>(bytes, 4), 0, std::bit_cast<uint32_t>(value));
}

// The bias of bytes 5..8 when the game can draw with it, else the default, which then also
// stands in the kept bytes so that the file written at exit holds it.
float UsableUvBias(uint8_t* biasBytes) {
  const float bias = FloatFromBytes(biasBytes);
  if (std::isfinite(bias) && std::fabs(bias) < kUvBiasLimit) return bias;
  PutFloatBytes(kDefaultUvBias, biasBytes);
  return kDefaultUvBias;
}

uint8_t LowByte(int value) { return static_cast<uint8_t>(value & 0xFF); }

// The reverse of step * kVolumePerStep, rounding down and held to 0..20: a volume of 7400 gives
// step 14.
uint8_t VolumeStep(int volume) {
  int step = volume / kVolumePerStep;
  if (step < 0) step = 0;
  if (step > kVolumeStepMax) step = kVolumeStepMax;
  return static_cast<uint8_t>(step);
}

// Applies the rules of each "Game.ini" byte to the System fields, in the order of the offsets.
void ApplyIniImage(System& s) {
  const uint8_t* ini = s.iniImage;
  // Bytes 2, 18, 19 and 21 change their field only when they hold a known value; otherwise the
  // value already in System stays.
  if (ini[2] == 0 || ini[2] == 1) s.fullScreen = ini[2];
  s.vsync = ini[3] != 0 ? 1 : 0;
  // Only ever switched on here: a 0 leaves dataDirRelative as it was. Byte 23 works the same way
  // for fontQuality.
  if (ini[16] != 0) s.dataDirRelative = 1;
  s.input.padInputSetting = ini[17] == 1 ? 1 : 0;
  if (ini[18] <= 3) s.timerMode = ini[18];
  if (ini[19] <= 2) s.framePatternMode = ini[19];
  s.frameSkip = ini[20] != 0 ? 1 : 0;
  if (ini[21] == 0) s.soundMode = SOUND_NONE;
  if (ini[21] == 1 || ini[21] == 2) s.soundMode = SOUND_OGG;
  s.glyphFont = 1;  // byte 22 is not read
  if (ini[23] != 0) s.fontQuality = 1;
}

}  // namespace

void ComposeDataDir(System& system) {
  std::u16string dir;
  if (system.dataDirRelative == 1) dir = BufferText(system.exeDir);
  dir += BufferText(system.dirTxtWork);
  SetBufferText(system.dataDir, dir);
}

void BuildGameIniBytes(const System& s, uint8_t (&bytes)[kGameIniSize]) {
  std::memset(bytes, 0, sizeof bytes);
  // Laid down first so that the fields below overwrite it. Byte 21, for one, is not rebuilt from
  // soundMode, so a 2 in the file remains a 2 although it is applied just like a 1.
  std::memcpy(bytes, s.iniImage, sizeof s.iniImage);
  bytes[2] = LowByte(s.fullScreen);
  bytes[3] = LowByte(s.vsync);
  bytes[18] = LowByte(s.timerMode);
  bytes[20] = LowByte(s.frameSkip);
  bytes[22] = LowByte(s.glyphFont);
  for (int i = 0; i < 10; ++i) bytes[24 + i] = s.input.padButtonMapPtr[i];
  bytes[34] = VolumeStep(s.bgmVolume);
  bytes[35] = VolumeStep(s.seVolume);
}

bool CLoadFile::ReadGameIni(std::u16string_view path) {
  System& s = *system_;
  int bgmStep = s.bgmVolume;
  int seStep = s.seVolume;
  std::vector<uint8_t> bytes;
  if (platform::ReadFileBytes(path, kGameIniSize, bytes)) {
    bytes.resize(kGameIniSize, 0);  // a short file reads as zeros after its end
    std::memcpy(s.iniImage, bytes.data(), sizeof s.iniImage);
    for (int i = 0; i < 10; ++i) {
      const uint8_t button = bytes[24 + static_cast<size_t>(i)];
      // Entries 0..3 are the options' pad rows; the others are only kept.
      s.input.padButtonMapPtr[i] = i < 4 && button > kPadButtonChoiceLast ? 0 : button;
    }
    // A step above the top of the scale would be louder than full volume.
    bgmStep = bytes[34] > kVolumeStepMax ? kVolumeStepMax : bytes[34];
    seStep = bytes[35] > kVolumeStepMax ? kVolumeStepMax : bytes[35];
  }
  ApplyIniImage(s);

  int* options = s.optionValuesPtr;
  options[0] = s.fullScreen;
  options[1] = s.vsync;
  options[2] = s.timerMode;
  options[3] = s.frameSkip;
  options[4] = bgmStep;
  options[5] = seStep;
  for (int i = 0; i < 4; ++i) options[6 + i] = s.input.padButtonMapPtr[i];

  s.bgmVolume = bgmStep * kVolumePerStep;
  s.seVolume = seStep * kVolumePerStep;
  s.uvBias = UsableUvBias(s.iniImage + 5);
  return true;
}

bool CLoadFile::WriteGameIni(std::u16string_view path) {
  uint8_t bytes[kGameIniSize];
  BuildGameIniBytes(*system_, bytes);
  return platform::WriteFileAtomic(path, bytes);
}

bool CLoadFile::ReadDirTxt(std::u16string_view path) {
  platform::File file = platform::File::OpenRead(path);
  if (!file.IsOpen()) return false;
  // The first two bytes are the byte-order mark, whatever they hold.
  uint8_t bytes[2 + kDirTxtReadUnits * 2] = {};
  const size_t read = file.Read(bytes, sizeof bytes);
  std::u16string text;
  for (size_t unit = 0; unit < kDirTxtReadUnits && 2 + unit * 2 < read; ++unit) {
    const size_t at = 2 + unit * 2;
    const char16_t c = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
    if (c == u'\0') break;
    text += c;
  }
  // Two copies with separate uses: ComposeDataDir builds from dirTxtWork, while WriteDirTxt saves
  // dirTxtSetting.
  SetBufferText(system_->dirTxtWork, text);
  SetBufferText(system_->dirTxtSetting, text);
  return true;
}

bool CLoadFile::WriteDirTxt(std::u16string_view path) {
  std::u16string_view text = BufferText(system_->dirTxtSetting);
  if (text.size() > kDirTxtWriteUnits) text = text.substr(0, kDirTxtWriteUnits);
  std::vector<uint8_t> bytes;
  bytes.reserve(2 + text.size() * 2);
  // The UTF-16 little-endian byte-order mark, filling the two bytes that ReadDirTxt skips.
  bytes.push_back(0xFF);
  bytes.push_back(0xFE);
  for (const char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return platform::WriteFileAtomic(path, bytes);
}
