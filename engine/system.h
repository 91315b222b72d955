// The settings and run-time record: the "Game.ini" image, screen sizes, pacing and display
// settings, the options mirror, input, font choice, sound state, play time and directories.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/input_state.h"

enum TimerMode : int {
  TIMER_TIMEGETTIME = 0,
  TIMER_PERFCOUNTER = 1,
  TIMER_SLEEP = 2,
  TIMER_NOWAIT = 3,
};

enum SoundMode : int {
  SOUND_NONE = 0,
  SOUND_OGG = 2,
};

// Lengths of the path buffers, in UTF-16 code units.
inline constexpr int kDirTxtSettingLength = 160;
inline constexpr int kPathLength = 520;
inline constexpr int kMusicSlots = 64;
inline constexpr int kOptionValueCount = 11;

class System {
 public:
  System();
  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // True when sound is on: Ogg mode and the audio device could be created.
  bool SoundOn() const { return soundMode == SOUND_OGG && audioUnavailable == 0; }

  uint8_t iniImage[24] = {};
  char16_t dirTxtSetting[kDirTxtSettingLength] = {};
  int screenWidth = 1280;
  int screenHeight = 720;
  int viewWidth = 1248;
  int viewHeight = 720;
  int framePatternMode = 0;
  int timerMode = TIMER_TIMEGETTIME;
  int fullScreen = 0;
  int vsync = 0;
  int optionValues[kOptionValueCount] = {};
  int* optionValuesPtr = nullptr;
  int fullScreenRequest = 0;
  int deviceLost = 0;
  InputState input;
  uint8_t keyState[256] = {};
  float uvBias = 1e-6f;
  int glyphFont = 0;
  int fontQuality = 0;
  std::atomic<int32_t> windowActive{1};  // shared with the music thread
  int frameSkip = 0;
  uint32_t playFramesLow = 0;
  uint32_t playFramesHigh = 0;
  int audioUnavailable = 0;
  int soundMode = SOUND_NONE;
  std::atomic<int32_t> bgmNumber{0};  // shared with the music thread
  int bgmFieldNumber = 0;
  int bgmPrevNumber = 0;
  int bgmRestart = 1;
  int bgmVolume = 0;
  int seVolume = 0;
  int bgmFadeCount = 0;
  int bgmFadeIn = 0;
  int dataDirRelative = 0;
  std::atomic<int32_t> streamStop{0};  // shared with the music thread
  // Loop points per music number in sample frames; written before the music thread starts.
  uint32_t loopStart[kMusicSlots] = {};
  uint32_t loopLength[kMusicSlots] = {};
  char16_t exeDir[kPathLength] = {};
  char16_t dirTxtWork[kPathLength] = {};
  char16_t dataDir[kPathLength] = {};
};
