// A System and a started CXa2 on the headless sound output, for the sound tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/headless/headless_audio.h"

namespace sound_test {

struct SoundRig {
  SoundRig() {
    system->soundMode = SOUND_OGG;
    system->seVolume = 10000;
    system->bgmVolume = 10000;
    audio->system = system.get();
    EXPECT_EQ(audio->Start(), AudioStart::kOk);
  }
  ~SoundRig() {
    audio->ReleaseAll();
    audio->CloseMusicSlots();
  }
  platform::HeadlessAudioOutput& output() {
    return dynamic_cast<platform::HeadlessAudioOutput&>(*audio->xaudio);
  }
  std::vector<int16_t> Pull(size_t frames) { return output().Pull(frames); }

  std::unique_ptr<System> system = std::make_unique<System>();
  std::unique_ptr<CXa2> audio = std::make_unique<CXa2>();
};

}  // namespace sound_test
