// The music thread's passes, run one at a time on the test thread against the headless
// mixer: a chunk is 8,192 frames, two stay queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sound/load_snd.h"
#include "engine/sound/ogg_slot.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "sound_rig.h"

namespace sound_test {
namespace {

constexpr size_t kChunkFrames = 8192;
// Samples count both channels, so a chunk is 16,384 values or 32,768 bytes.
constexpr size_t kChunkSamples = kChunkFrames * 2;
// That is a little over 12 chunks.
constexpr size_t kTrackFrames = 100000;  // longer than the tests play: no loop jump
constexpr int kTrackA = 5;
constexpr int kTrackB = 11;
constexpr int kTolerance = 2;

bool AllSilent(const std::vector<int16_t>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

// Only the music voice is created and no thread runs, so the queue changes just when a test calls
// StreamPass or pulls output. This makes the exact chunk counts below repeatable.
class StreamPassTest : public ::testing::Test {
 protected:
  // The seeds differ, so a chunk of one track cannot pass for a chunk of the other.
  void SetUp() override {
    referenceA_ = OpenTrack(kTrackA, "a.ogg", 1);
    referenceB_ = OpenTrack(kTrackB, "b.ogg", 7);
    ASSERT_TRUE(CLoadSnd(rig_.audio.get(), rig_.system.get()).CreateBgmVoice());
  }
  // Returns the file's own decode and not the chirp, because Vorbis is lossy and the played
  // samples would differ from what was encoded.
  std::vector<int16_t> OpenTrack(int n, const char* name, int seed) {
    const auto path = dir_.path() / name;
    WriteOgg(path, Chirp(kTrackFrames, seed));
    WriteUtf16(dir_.path() / (std::string(name) + ".sli"),
               u"LoopStart=0\r\n\r\nLoopLength=100000\r\n");
    EXPECT_TRUE(OpenOggSlot(*rig_.system, n, GamePath(path)));
    return DecodeWhole(path);
  }
  int Queued() { return rig_.audio->mixer()->BuffersQueued(rig_.audio->bgmVoice); }
  // The next chunk of output matches `reference` from chunk `index` on.
  void ExpectChunk(const std::vector<int16_t>& reference, size_t index, const char* what) {
    // Pulling plays the chunk, so each call also frees one place in the queue for the next pass.
    const std::vector<int16_t> got = rig_.Pull(kChunkFrames);
    EXPECT_LE(MaxDifference(got.data(), reference, index * kChunkSamples, got.size()), kTolerance)
        << what;
  }

  // The folder is declared before the rig and so outlives it: the slots are closed before their
  // files are removed.
  TempDir dir_;
  SoundRig rig_;
  std::vector<int16_t> referenceA_;
  std::vector<int16_t> referenceB_;
};

// The first pass queues chunks 0 and 1. Once 0 has played, the second pass adds chunk 2, and the
// third finds the queue full and must not decode, or chunk 2 would not follow 1.
TEST_F(StreamPassTest, KeepsTwoChunksOfTheRequestedMusicQueued) {
  rig_.system->bgmNumber = kTrackA;
  rig_.audio->StreamPass();
  EXPECT_EQ(Queued(), 2);
  ExpectChunk(referenceA_, 0, "first chunk");
  rig_.audio->StreamPass();
  EXPECT_EQ(Queued(), 2);
  rig_.audio->StreamPass();  // nothing to do while two are queued
  EXPECT_EQ(Queued(), 2);
  ExpectChunk(referenceA_, 1, "second chunk");
  ExpectChunk(referenceA_, 2, "third chunk");
}

// A pass decodes ahead of what is heard: after the first one A's slot stands at chunk 2, although
// only chunk 0 has played. The dropped chunk 1 is therefore not heard when A returns.
TEST_F(StreamPassTest, TrackSwitchDropsTheOldTrackWithinOnePass) {
  rig_.system->bgmNumber = kTrackA;
  rig_.audio->StreamPass();
  ExpectChunk(referenceA_, 0, "A plays");
  rig_.system->bgmNumber = kTrackB;
  rig_.audio->StreamPass();
  EXPECT_EQ(Queued(), 2) << "the new track is queued two deep at once";
  ExpectChunk(referenceB_, 0, "B from its start, A's queued chunk dropped");
  ExpectChunk(referenceB_, 1, "B goes on");
  // Back to A: it goes on from where its slot stands, unless it is rewound.
  rig_.system->bgmNumber = kTrackA;
  rig_.audio->StreamPass();
  ExpectChunk(referenceA_, 2, "A where it stood");
  rig_.system->bgmNumber = kTrackB;
  // Drops A's chunk 3 and queues B's 2 and 3. A is rewound only after this, while B is the current
  // track.
  rig_.audio->StreamPass();
  RewindOggSlot(kTrackA);
  rig_.system->bgmNumber = kTrackA;
  rig_.audio->StreamPass();  // two chunks of B queued: the switch waits for room
  ExpectChunk(referenceB_, 2, "B until the queue has room");
  // Chunk 2 of B has played, so there is room: its chunk 3 is dropped and A starts again from 0.
  rig_.audio->StreamPass();
  ExpectChunk(referenceA_, 0, "A rewound");
}

TEST_F(StreamPassTest, NothingRequestedFallsSilentWithinTwoChunks) {
  struct Case {
    const char* what;
    int number;
    int active;
  };
  // Valid numbers end at 63, so 64 is the first one past the list. The inactive window keeps a
  // valid number, which shows that the window alone stops the music.
  const Case cases[] = {
      {"music 0", 0, 1},
      {"inactive window", kTrackA, 0},
      {"number past the list", 64, 1},
      {"negative number", -3, 1},
  };
  // Each case starts with an empty queue and a rewound track. Chunks 0 to 2 are decoded before the
  // request ends, and the last two still play. No pass after that may decode, which leaves the
  // slot at chunk 3 for the check after the loop.
  for (const Case& c : cases) {
    RewindOggSlot(kTrackA);
    rig_.system->bgmNumber = kTrackA;
    rig_.system->windowActive = 1;
    rig_.audio->StreamPass();
    ExpectChunk(referenceA_, 0, c.what);
    rig_.audio->StreamPass();
    rig_.system->bgmNumber = c.number;
    rig_.system->windowActive = c.active;
    rig_.audio->StreamPass();
    EXPECT_EQ(Queued(), 2) << c.what << ": the queued chunks play out";
    ExpectChunk(referenceA_, 1, c.what);
    rig_.audio->StreamPass();
    ExpectChunk(referenceA_, 2, c.what);
    rig_.audio->StreamPass();
    EXPECT_EQ(Queued(), 0) << c.what;
    EXPECT_TRUE(AllSilent(rig_.Pull(kChunkFrames))) << c.what;
  }
  // Back to the window: the music goes on from where the decoder stood.
  rig_.system->bgmNumber = kTrackA;
  rig_.system->windowActive = 1;
  rig_.audio->StreamPass();
  ExpectChunk(referenceA_, 3, "resumed");
}

// The silent pull does not move the decoder: two chunks were decoded and played, so the music goes
// on with chunk 2 and nothing is skipped.
TEST_F(StreamPassTest, UnderrunRecoversWithTheNextPass) {
  rig_.system->bgmNumber = kTrackA;
  rig_.audio->StreamPass();
  rig_.Pull(2 * kChunkFrames);
  EXPECT_TRUE(AllSilent(rig_.Pull(kChunkFrames))) << "ran dry while playing";
  EXPECT_EQ(Queued(), 0);
  rig_.audio->StreamPass();
  EXPECT_EQ(Queued(), 2);
  ExpectChunk(referenceA_, 2, "goes on after the underrun");
}

// The volume runs to 10,000, so 5,000 halves the samples. A sample of 1001 becomes 500.5, which
// may round either way, and the tolerance covers that. The setting reaches the voice through
// ApplyBgmVolume.
TEST_F(StreamPassTest, MusicVolumeFollowsTheSetting) {
  rig_.system->bgmVolume = 5000;
  rig_.audio->ApplyBgmVolume();
  rig_.system->bgmNumber = kTrackA;
  rig_.audio->StreamPass();
  const std::vector<int16_t> got = rig_.Pull(kChunkFrames);
  std::vector<int16_t> half(got.size());
  for (size_t i = 0; i < got.size(); ++i) {
    half[i] = static_cast<int16_t>(std::lrint(referenceA_[i] * 0.5));
  }
  EXPECT_LE(MaxDifference(got.data(), half, 0, got.size()), kTolerance);
}

}  // namespace
}  // namespace sound_test
