// Sound effects and streamed music. (First cut: the shell's calls; the sound code follows.)
#pragma once

class System;

// How the start of the sound device went.
enum class AudioStart {
  kOk,               // sound on
  kUnavailable,      // no audio engine: audioUnavailable = 1, the game runs silent
  kMasteringFailed,  // the output device could not be opened: the run ends
};

class CXa2 {
 public:
  CXa2() = default;
  virtual ~CXa2() = default;
  CXa2(const CXa2&) = delete;
  CXa2& operator=(const CXa2&) = delete;

  // Start-up: the audio engine and the output device.
  AudioStart Start() { return AudioStart::kUnavailable; }
  // Once a frame while sound is on: effect voices that have finished may play again.
  void RearmEffects() {}
  // Clean-up: stops and joins the music thread if it runs, destroys the voices that exist,
  // frees their buffers and closes the device. Safe to call when nothing was created.
  void ReleaseAll() {}
  // Clean-up: closes every open music slot.
  void CloseMusicSlots() {}

  System* system = nullptr;
};
