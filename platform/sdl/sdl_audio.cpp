// The real sound output over SDL's audio subsystem.
#include <SDL.h>

#include <cstdio>

#include "platform/audio/audio_output.h"
#include "platform/platform.h"

namespace platform {

namespace {

class SdlAudioOutput final : public AudioOutput {
 public:
  // Closing here stops the callback while the object it points to still exists.
  ~SdlAudioOutput() override { Close(); }

  bool StartEngine() override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
      return false;
    }
    engineStarted_ = true;
    return true;
  }

  bool OpenDevice() override {
    if (!engineStarted_) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixerRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixerChannels;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts if the hardware wants another format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      // A count of -1 means the driver cannot list its devices: one may be there.
      hasOutputDevice_ = SDL_GetNumAudioDevices(0) != 0;
      if (hasOutputDevice_) {
        std::fprintf(stderr, "SDL audio device: %s\n", SDL_GetError());
      } else {
        std::fprintf(stderr, "No sound output device (%s): the game runs silent.\n",
                     SDL_GetError());
      }
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool HasOutputDevice() override { return hasOutputDevice_; }

  // The device goes before the subsystem it belongs to. Both fields are reset, so a repeated call
  // does nothing.
  void Close() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
    }
    if (engineStarted_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      engineStarted_ = false;
    }
  }

 private:
  // Runs on SDL's audio thread. The length is in bytes, while the mixer is given frames.
  static void Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioOutput*>(userdata);
    // S16 in the machine's byte order, as the device was opened.
    self->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                     static_cast<size_t>(length) / kMixerFrameBytes);
  }

  bool engineStarted_ = false;
  bool hasOutputDevice_ = true;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdlAudioOutput() { return std::make_unique<SdlAudioOutput>(); }


}  // namespace platform
