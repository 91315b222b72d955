// The mixer: sums and clamps, volumes, play ranges, pause in place, queues and flushes.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Interleaved stereo frames as the little-endian bytes a voice plays.
std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (int16_t s : samples) {
    // Low byte first, and masking keeps negative samples right: -30000 is 8AD0 in hexadecimal and
    // becomes D0 8A.
    bytes.push_back(static_cast<uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
  }
  return bytes;
}

std::vector<int16_t> Mix(platform::Mixer& mixer, size_t frames) {
  // Filled with a value that is neither silence nor a sample used here, so frames that Mix left
  // unwritten would show up. Silence has to be written as zeros.
  std::vector<int16_t> out(frames * 2, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

platform::AudioBuffer Whole(const std::vector<uint8_t>& bytes) {
  // Start 0 and length 0 mean the whole buffer. The result only points into `bytes`, so with
  // kReferenced the vector must stay alive and unmoved while the mixer may still play it.
  return {bytes.data(), static_cast<uint32_t>(bytes.size()), 0, 0};
}

TEST(MixerTest, LoudVoicesClampInsteadOfWrapping) {
  platform::Mixer mixer;
  const std::vector<uint8_t> loud = Bytes({30000, -30000, 20000, -20000});
  for (int i = 0; i < 2; ++i) {
    const int voice = mixer.CreateVoice();
    ASSERT_TRUE(mixer.SubmitBuffer(voice, Whole(loud), platform::BufferMemory::kReferenced));
    mixer.Start(voice);
  }
  // 30000 + 30000 is 60000, which must stop at 32767; wrapped to 16 bits it would be -5536, a loud
  // click. The third frame lies past both buffers and is silent.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{32767, -32768, 32767, -32768, 0, 0}));
}

TEST(MixerTest, VolumeScalesAndSumsInFloat) {
  struct Case {
    float volumeA, volumeB;
    std::vector<int16_t> want;
  };
  const std::vector<uint8_t> a = Bytes({1000, -1000});
  const std::vector<uint8_t> b = Bytes({301, 7});
  // Each result is a * volumeA + b * volumeB. With 0.5 and 0.5 that is 500 + 150.5 = 650.5 on the
  // left and -500 + 3.5 = -496.5 on the right. The last row shows that a volume above 1 amplifies
  // and is not cut to 1.
  const Case cases[] = {
      {1.0f, 1.0f, {1301, -993}},
      {0.0f, 1.0f, {301, 7}},
      {0.5f, 0.5f, {650, -496}},  // 650.5 and -496.5 round to even
      {2.0f, 0.0f, {2000, -2000}},
  };
  for (const Case& c : cases) {
    // A new mixer for each case, so both voices begin at their first frame with nothing left over
    // from the case before.
    platform::Mixer mixer;
    const int voiceA = mixer.CreateVoice();
    const int voiceB = mixer.CreateVoice();
    mixer.SubmitBuffer(voiceA, Whole(a), platform::BufferMemory::kReferenced);
    mixer.SubmitBuffer(voiceB, Whole(b), platform::BufferMemory::kReferenced);
    mixer.SetVolume(voiceA, c.volumeA);
    mixer.SetVolume(voiceB, c.volumeB);
    mixer.Start(voiceA);
    mixer.Start(voiceB);
    EXPECT_EQ(Mix(mixer, 1), c.want) << c.volumeA << " " << c.volumeB;
  }
}

TEST(MixerTest, QueuePlaysInOrderCountsThePlayingBufferAndHonoursPlayRanges) {
  platform::Mixer mixer;
  const int voice = mixer.CreateVoice();
  const std::vector<uint8_t> first = Bytes({1, 1, 2, 2, 3, 3, 4, 4});
  const std::vector<uint8_t> second = Bytes({9, 9});
  // Frames 1..2 of the first buffer only.
  ASSERT_TRUE(mixer.SubmitBuffer(voice, {first.data(), 16, 1, 2}, platform::BufferMemory::kReferenced));
  ASSERT_TRUE(mixer.SubmitBuffer(voice, Whole(second), platform::BufferMemory::kReferenced));
  EXPECT_EQ(mixer.BuffersQueued(voice), 2);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{0, 0})) << "not started: silent";
  mixer.Start(voice);
  // Playing starts at frame 1 of the range, so the 1,1 of frame 0 is never heard.
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{2, 2}));
  EXPECT_EQ(mixer.BuffersQueued(voice), 2) << "the playing buffer counts";
  // A single Mix call runs from one buffer into the next without a gap: the last frame of the
  // range, then the 9,9 of the second buffer, then zeros. The 4,4 lies outside the range of two
  // frames and is left out.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{3, 3, 9, 9, 0, 0}));
  EXPECT_EQ(mixer.BuffersQueued(voice), 0);
  // A range past the data, or nothing to play, is refused.
  EXPECT_FALSE(mixer.SubmitBuffer(voice, {first.data(), 16, 4, 0}, platform::BufferMemory::kReferenced));
  EXPECT_FALSE(mixer.SubmitBuffer(voice, {nullptr, 0, 0, 0}, platform::BufferMemory::kCopied));
}

TEST(MixerTest, StopPausesInPlaceAndFlushDropsEverything) {
  platform::Mixer mixer;
  const int voice = mixer.CreateVoice();
  const std::vector<uint8_t> bytes = Bytes({1, 1, 2, 2, 3, 3});
  mixer.SubmitBuffer(voice, Whole(bytes), platform::BufferMemory::kReferenced);
  mixer.Start(voice);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{1, 1}));
  mixer.Stop(voice);
  // A stopped voice gives silence and keeps its place. The next start goes on with 2,2; had the
  // position moved on meanwhile, it would be 3,3.
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{0, 0}));
  mixer.Start(voice);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{2, 2}));
  mixer.FlushBuffers(voice);
  EXPECT_EQ(mixer.BuffersQueued(voice), 0);
  // The frame 3,3 was still waiting and is gone after the flush. The voice stays started, so a
  // buffer submitted now would play without another Start.
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{0, 0}));
  EXPECT_TRUE(mixer.IsStarted(voice)) << "a flush does not stop the voice";
}

TEST(MixerTest, CopiedBuffersOutliveTheirSourceReferencedOnesDoNot) {
  platform::Mixer mixer;
  const int copied = mixer.CreateVoice();
  std::vector<uint8_t> bytes = Bytes({5, 5});
  mixer.SubmitBuffer(copied, Whole(bytes), platform::BufferMemory::kCopied);
  const int referenced = mixer.CreateVoice();
  std::vector<uint8_t> shared = Bytes({0, 0});
  mixer.SubmitBuffer(referenced, Whole(shared), platform::BufferMemory::kReferenced);
  // The source of the copied buffer is wiped after the submit, and its voice must still play 5.
  bytes.assign(bytes.size(), 0);
  const std::vector<uint8_t> louder = Bytes({100, 100});
  // Copied into the same storage on purpose: the mixer holds a pointer to it, and giving the
  // vector new storage would leave that pointer dangling. The mix must be 5 + 100 = 105. A copy of
  // `shared` would give 5, and a mere reference to `bytes` would give 100.
  std::copy(louder.begin(), louder.end(), shared.begin());  // rewritten in place
  mixer.Start(copied);
  mixer.Start(referenced);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{105, 105}));
}

TEST(MixerTest, VoicesRunOutAndUnknownIdsAreIgnored) {
  platform::Mixer mixer;
  std::vector<int> voices;
  for (int i = 0; i < platform::kMixerVoices; ++i) voices.push_back(mixer.CreateVoice());
  EXPECT_EQ(mixer.CreateVoice(), platform::kNoVoice);
  mixer.DestroyVoice(voices[10]);
  EXPECT_EQ(mixer.VoicesInUse(), platform::kMixerVoices - 1);
  // The freed id is handed out again, so an id kept after DestroyVoice may come to mean another
  // voice.
  EXPECT_EQ(mixer.CreateVoice(), voices[10]);
  const std::vector<uint8_t> bytes = Bytes({1, 1});
  // Every call must put up with an id that names no voice: the submit is refused, the count is 0
  // and the rest do nothing.
  for (int bad : {platform::kNoVoice, platform::kMixerVoices, 1000}) {
    EXPECT_FALSE(mixer.SubmitBuffer(bad, Whole(bytes), platform::BufferMemory::kCopied));
    mixer.Start(bad);
    mixer.Stop(bad);
    mixer.FlushBuffers(bad);
    mixer.SetVolume(bad, 1.0f);
    mixer.DestroyVoice(bad);
    EXPECT_EQ(mixer.BuffersQueued(bad), 0);
  }
}

TEST(MixerTest, FullQueueRefusesMore) {
  platform::Mixer mixer;
  const int voice = mixer.CreateVoice();
  const std::vector<uint8_t> bytes = Bytes({1, 1});
  for (int i = 0; i < platform::kVoiceQueueCapacity; ++i) {
    ASSERT_TRUE(mixer.SubmitBuffer(voice, Whole(bytes), platform::BufferMemory::kCopied));
  }
  EXPECT_FALSE(mixer.SubmitBuffer(voice, Whole(bytes), platform::BufferMemory::kCopied));
  mixer.Start(voice);
  // Each buffer is one frame long, so mixing one frame finishes the earliest and frees one place.
  // Before Start nothing is used up and the queue stays full.
  Mix(mixer, 1);
  EXPECT_TRUE(mixer.SubmitBuffer(voice, Whole(bytes), platform::BufferMemory::kCopied));
}

}  // namespace
