// The sound output: an audio engine, one output device at 44,100 Hz stereo 16-bit fed by
// our mixer from its callback, and the mixer's voices. Two back ends: the real one over
// SDL's audio subsystem, and a headless one whose mixed audio the tests pull.
#pragma once

#include <memory>

#include "platform/audio/mixer.h"

namespace platform {

class AudioOutput {
 public:
  AudioOutput() = default;
  virtual ~AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The audio engine; false when the machine has none (the game then runs silent).
  virtual bool StartEngine() = 0;
  // The output device; false when it cannot be opened.
  virtual bool OpenDevice() = 0;
  // After a failed OpenDevice: whether the machine has an output device at all. A machine
  // without one (no sound card: virtual machines, remote desktops) runs silent, as one
  // without an audio engine; a device that is there and fails ends the start.
  virtual bool HasOutputDevice() = 0;
  // Closes the device and the engine; safe when neither was opened, and more than once.
  virtual void Close() = 0;

  Mixer& mixer() { return mixer_; }

 protected:
  Mixer mixer_;
};

// The SDL output (in the SDL library of the platform); the hosts make theirs with
// Host::CreateAudioOutput.
std::unique_ptr<AudioOutput> CreateSdlAudioOutput();

}  // namespace platform
