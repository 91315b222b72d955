// Sound effects and streamed music: the sound device, the 32 effect voices (one per
// effect number, decoded whole at start-up and replayed from memory), the music voice and
// the music thread that feeds it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/audio/audio_output.h"

class SoundReport;
class System;

inline constexpr int kSoundEffects = 32;
inline constexpr int kMusicNumbers = 64;
// 3 seconds of 44,100 Hz stereo 16-bit: the room of one effect.
inline constexpr int kSeDataBytes = 529200;
inline constexpr int kBgmChunkBytes = 32768;

// Effect numbers the game plays.
enum SoundEffect : int {
  SE_UI = 0,
  SE_INN = 1,
  SE_HIT = 4,
  SE_MAGIC_5 = 5,
  SE_MAGIC_6 = 6,
  SE_MAGIC_7 = 7,
  SE_MAGIC_8 = 8,
  SE_MAGIC_9 = 9,
  SE_MAGIC_10 = 10,
  SE_MAGIC_13 = 13,
  SE_HEAL = 14,
  SE_ITEM = 15,
  SE_CURE = 16,
};

// Music numbers the game plays (0 is silence).
enum MusicNumber : int {
  BGM_NONE = 0,
  BGM_EVENT_BATTLE_A = 2,
  BGM_EVENT_BATTLE_B = 3,
  BGM_BATTLE = 4,
  BGM_FIELD = 5,
  BGM_SAFE_AREA = 6,
  BGM_DUNGEON = 11,
};

// How the start of the sound device went.
enum class AudioStart {
  kOk,               // sound on
  kUnavailable,      // no audio engine or no output device at all: audioUnavailable = 1,
                     // the game runs silent
  kMasteringFailed,  // the output device is there but could not be opened: the run ends
};

// An effect file decoded whole (cut at 3 seconds), ready to become its voice's buffer.
struct DecodedEffect {
  std::unique_ptr<uint8_t[]> data;  // kSeDataBytes
  int bytes = 0;
};

// Opens and decodes an effect file, touching nothing else, so several may run at once.
// False, with the reason in the report, when the file is missing, no Ogg Vorbis stream,
// not 44,100 Hz stereo, or holds no sound.
bool DecodeOggEffect(std::u16string_view path, DecodedEffect& out, SoundReport& report);

class CXa2 {
 public:
  CXa2();
  virtual ~CXa2();
  CXa2(const CXa2&) = delete;
  CXa2& operator=(const CXa2&) = delete;

  // Start-up (only with soundMode SOUND_OGG): the audio engine and the output device.
  // Without an engine, or without any output device, it sets audioUnavailable = 1.
  AudioStart Start();
  // Creates effect voice n (0..31) and decodes the whole file into its buffer.
  bool LoadOggSe(int n, std::u16string_view path);
  // LoadOggSe in two halves, for a load that decodes the files side by side: a fresh
  // voice n first, then the decoded effect as its buffer at the effect volume.
  bool CreateSeVoice(int n);
  bool InstallSe(int n, DecodedEffect& effect);
  // Restarts effect n from its beginning (one instance per effect number).
  void PlaySe(int n);
  void StopSe(int n);
  // Stops and starts effect 0 without a new submission (the options page's volume test).
  void RestartSe0();
  // The music voice at bgmVolume / 10,000.
  void ApplyBgmVolume();
  // Every effect voice at seVolume / 10,000.
  void ApplySeVolume();
  // The music voice at a linear amplitude (the music fade-in steps).
  void SetBgmVoiceVolume(float amplitude);
  // Once a frame while sound is on: effect voices that have finished get their effect
  // queued again, stopped, ready for the next PlaySe or RestartSe0.
  void RearmEffects();
  // Clean-up: stops and joins the music thread if it runs, destroys the voices that exist,
  // frees their buffers and closes the device. Safe to call when nothing was created.
  void ReleaseAll();
  // Clean-up: closes every open music slot (after the music thread has ended).
  void CloseMusicSlots();

  // The music thread's body: a pass every streamPassMs until streamStop is set.
  void StreamThread();
  // One pass of the music thread: keeps two chunks of the requested music queued.
  void StreamPass();
  // Sets streamStop, wakes the music thread and waits for it to end.
  void StopStreamThread();

  platform::Mixer* mixer() { return xaudio ? &xaudio->mixer() : nullptr; }

  System* system = nullptr;
  std::unique_ptr<platform::AudioOutput> xaudio;  // the engine and the output device
  bool masterOpen = false;
  int seVoice[kSoundEffects];
  int bgmVoice = platform::kNoVoice;
  std::thread streamThread;
  int chunkBytes = kBgmChunkBytes;
  std::unique_ptr<uint8_t[]> seData[kSoundEffects];
  platform::AudioBuffer seBuffer[kSoundEffects] = {};
  std::unique_ptr<uint8_t[]> bgmBuffer[kMusicNumbers];  // two chunks per music number
  platform::AudioBuffer bgmXBuffer[kMusicNumbers] = {};
  uint32_t streamPassMs = 100;

  // The music thread's own state.
  int bgmBufferIndex[kMusicNumbers] = {};  // which chunk of music n is filled next
  int lastBgmNumber = 0;                   // the number fed last
  int bgmPlaying = 0;                      // the voice was started

 private:
  bool SoundOn() const;
  bool HasSeVoice(int n) const;

  std::mutex streamWaitMutex_;
  std::condition_variable streamWake_;
};
