// File names of the music and effects under "ogg\".
#include "tools/audio/audio_maker.h"

namespace tesvi::audio {
namespace {

std::u16string TwoDigits(int number) {
  const int clamped = number < 0 ? 0 : number % 100;
  std::u16string digits;
  digits += static_cast<char16_t>(u'0' + clamped / 10);
  digits += static_cast<char16_t>(u'0' + clamped % 10);
  return digits;
}

}  // namespace

std::u16string MusicFileName(int number) { return u"ogg\\bgm_" + TwoDigits(number) + u".ogg"; }

std::u16string EffectFileName(int number) { return u"ogg\\se_" + TwoDigits(number) + u".ogg"; }

}  // namespace tesvi::audio
