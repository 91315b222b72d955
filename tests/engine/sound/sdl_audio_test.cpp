// The real sound output over SDL, with SDL's disk driver standing in for a sound card:
// what the mixer makes reaches the device as 44,100 Hz stereo 16-bit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ogg_fixture.h"
#include "platform/audio/audio_output.h"

namespace sound_test {
namespace {

TEST(SdlAudioTest, DiskDriverReceivesTheMixedVoices) {
  TempDir dir;
  const std::filesystem::path raw = dir.path() / "out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // write as fast as it can

  const std::vector<int16_t> tone = Chirp(4410);
  std::vector<uint8_t> bytes;
  for (int16_t s : tone) {
    bytes.push_back(static_cast<uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
  {
    std::unique_ptr<platform::AudioOutput> output = platform::CreateSdlAudioOutput();
    ASSERT_TRUE(output->StartEngine());
    platform::Mixer& mixer = output->mixer();
    const int voice = mixer.CreateVoice();
    ASSERT_TRUE(mixer.SubmitBuffer(voice, {bytes.data(), static_cast<uint32_t>(bytes.size()), 0, 0},
                                   platform::BufferMemory::kReferenced));
    mixer.Start(voice);
    ASSERT_TRUE(output->OpenDevice());
    // Waits until the tone has played (the wait only ends early if the device never pulls).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mixer.BuffersQueued(voice) != 0 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mixer.BuffersQueued(voice), 0);
    output->Close();
    output->Close();  // twice is harmless
  }
  std::ifstream in(raw, std::ios::binary);
  const std::vector<char> written((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // The device may write silence before it is first unpaused: the tone starts after that.
  size_t start = 0;
  while (start + 4 <= written.size() && written[start] == 0 && written[start + 1] == 0 &&
         written[start + 2] == 0 && written[start + 3] == 0) {
    start += 4;
  }
  ASSERT_GE(written.size(), start + bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(static_cast<uint8_t>(written[start + i]), bytes[i]) << "byte " << i;
  }
  for (size_t i = start + bytes.size(); i < written.size(); ++i) {
    ASSERT_EQ(written[i], 0) << "after the tone, byte " << i;
  }
}

// A machine with ALSA and no sound card, made by an ALSA configuration that defines no
// device: the engine starts, no output device is there, and the output says so once.
TEST(SdlAudioTest, ASoundSystemWithoutACardHasNoOutputDevice) {
  TempDir dir;
  const std::filesystem::path config = dir.path() / "empty.conf";
  std::ofstream(config) << "\n";
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  std::unique_ptr<platform::AudioOutput> output = platform::CreateSdlAudioOutput();
  if (!output->StartEngine()) GTEST_SKIP() << "SDL has no ALSA driver here";
  testing::internal::CaptureStderr();
  const bool opened = output->OpenDevice();
  const std::string said = testing::internal::GetCapturedStderr();
  output->Close();
  ::unsetenv("ALSA_CONFIG_PATH");
  EXPECT_FALSE(opened);
  EXPECT_FALSE(output->HasOutputDevice());
  const std::string line = "No sound output device";
  const size_t at = said.find(line);
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said once: " << said;
  EXPECT_NE(said.find("the game runs silent"), std::string::npos) << said;
}

}  // namespace
}  // namespace sound_test
