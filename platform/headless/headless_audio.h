// The headless sound output: the mixer with no device. Tests pull mixed frames from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

class HeadlessAudioOutput final : public AudioOutput {
 public:
  // What the next outputs' start-up reports, for the tests of a failing start: no engine,
  // a device that fails to open, or no output device on the machine at all.
  enum class StartFailure { kNone, kEngine, kDevice, kNoDevice };
  static void SetStartFailure(StartFailure failure);

  HeadlessAudioOutput();
  ~HeadlessAudioOutput() override;

  bool StartEngine() override;
  bool OpenDevice() override;
  bool HasOutputDevice() override;
  void Close() override;

  bool deviceOpen() const { return deviceOpen_; }
  // Mixes the next `frames` stereo frames, interleaved.
  std::vector<int16_t> Pull(size_t frames);

 private:
  StartFailure failure_;
  bool engineStarted_ = false;
  bool deviceOpen_ = false;
};

}  // namespace platform
