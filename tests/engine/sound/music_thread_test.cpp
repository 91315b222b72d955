// The real music thread, against the headless mixer pulled from another thread as the
// audio callback would: it follows the music number, survives running dry, and ends when
// asked. Run under the thread sanitizer in CI, with rewinds and number changes racing it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/sound/load_snd.h"
#include "engine/sound/ogg_slot.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "sound_rig.h"

namespace sound_test {
namespace {

constexpr size_t kChunkFrames = 8192;

class MusicThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n : {1, 2}) {
      const std::string name = n == 1 ? "one.ogg" : "two.ogg";
      const auto path = dir_.path() / name;
      WriteOgg(path, Chirp(30000, n));
      WriteUtf16(dir_.path() / (name + ".sli"),
                 u"LoopStart=1000\r\n\r\nLoopLength=20000\r\n");
      ASSERT_TRUE(OpenOggSlot(*rig_.system, n, GamePath(path)));
    }
    rig_.audio->streamPassMs = 2;
    CLoadSnd loader(rig_.audio.get(), rig_.system.get());
    ASSERT_TRUE(loader.CreateBgmVoice());
    ASSERT_TRUE(loader.StartStreamThread());
  }
  int Queued() { return rig_.audio->mixer()->BuffersQueued(rig_.audio->bgmVoice); }
  // Waits (without a time limit that matters: only a hung thread would reach it) until
  // the music thread has queued something.
  bool WaitForFeed() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Queued() == 0) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  TempDir dir_;
  SoundRig rig_;
};

TEST_F(MusicThreadTest, KeepsFeedingAfterRunningDryAndEndsWhenAsked) {
  rig_.system->bgmNumber = 1;
  ASSERT_TRUE(WaitForFeed());
  for (int i = 0; i < 3; ++i) {
    // Drains everything at once, faster than the thread refills: the voice runs dry.
    rig_.Pull(4 * kChunkFrames);
    ASSERT_TRUE(WaitForFeed()) << "the thread went on after running dry " << i;
  }
  rig_.audio->ReleaseAll();
  EXPECT_FALSE(rig_.audio->streamThread.joinable());
  EXPECT_EQ(rig_.system->streamStop.load(), 1);
}

TEST_F(MusicThreadTest, RewindsNumberChangesAndTheCallbackRaceSafely) {
  std::atomic<bool> done{false};
  platform::HeadlessAudioOutput& output = rig_.output();
  std::thread callback([&] {
    while (!done) {
      output.Pull(512);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  const int numbers[] = {1, 2, 0, 1, 64, 2, -1, 1};
  for (int i = 0; i < 400; ++i) {
    rig_.system->bgmNumber = numbers[i % 8];
    if (i % 3 == 0) RewindOggSlot(1 + i % 2);
    if (i % 50 == 0) rig_.system->windowActive = rig_.system->windowActive.load() ^ 1;
    rig_.system->bgmVolume = (i * 37) % 10001;
    rig_.audio->ApplyBgmVolume();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  rig_.system->windowActive = 1;
  rig_.system->bgmNumber = 2;
  EXPECT_TRUE(WaitForFeed());
  rig_.audio->StopStreamThread();
  done = true;
  callback.join();
  rig_.audio->ReleaseAll();
  EXPECT_FALSE(rig_.audio->streamThread.joinable());
}

}  // namespace
}  // namespace sound_test
