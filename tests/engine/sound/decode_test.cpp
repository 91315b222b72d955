// The music decoder: the loop seam, short and empty loops, the end of the track, silence
// where nothing can be decoded, loop points checked when the slot opens, the rewind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/sound/ogg_slot.h"
#include "engine/sound/ogg_stream.h"
#include "engine/system.h"
#include "ogg_fixture.h"

namespace sound_test {
namespace {

constexpr int kChunk = 32768;
constexpr size_t kChunkSamples = kChunk / 2;
constexpr size_t kTrackFrames = 60000;
// Vorbis decoding after a seek may differ from the straight decode by rounding.
constexpr int kTolerance = 2;

class DecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    track_ = dir_.path() / "track.ogg";
    WriteOgg(track_, Chirp(kTrackFrames));
    reference_ = DecodeWhole(track_);
    ASSERT_EQ(reference_.size(), kTrackFrames * 2);
  }
  void TearDown() override { CloseOggSlot(kSlot); }

  void Open(uint32_t loopStart, uint32_t loopLength) {
    WriteUtf16(dir_.path() / "track.ogg.sli",
               u"LoopStart=" + Number(loopStart) + u"\r\n\r\nLoopLength=" + Number(loopLength) +
                   u"\r\n\r\n");
    ASSERT_TRUE(OpenOggSlot(system_, kSlot, GamePath(track_)));
  }
  static std::u16string Number(uint32_t value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
  }
  // `chunks` chunks decoded one after the other.
  std::vector<int16_t> DecodeChunks(int chunks) {
    std::vector<int16_t> out;
    std::vector<uint8_t> chunk(kChunk);
    for (int i = 0; i < chunks; ++i) {
      EXPECT_TRUE(COggVStm(&system_).Decode(kChunk, kSlot, chunk.data()));
      for (size_t b = 0; b + 1 < chunk.size(); b += 2) {
        out.push_back(static_cast<int16_t>(static_cast<uint16_t>(chunk[b] | (chunk[b + 1] << 8))));
      }
    }
    return out;
  }
  // The expected stream: the track up to `loopEnd`, then [loopStart, loopEnd) over and over.
  std::vector<int16_t> Expected(size_t loopStart, size_t loopEnd, size_t samples) const {
    std::vector<int16_t> want;
    size_t frame = 0;
    while (want.size() < samples) {
      if (frame == loopEnd) frame = loopStart;
      want.push_back(reference_[frame * 2]);
      want.push_back(reference_[frame * 2 + 1]);
      ++frame;
    }
    return want;
  }

  static constexpr int kSlot = 7;
  TempDir dir_;
  std::filesystem::path track_;
  std::vector<int16_t> reference_;
  System system_;
};

TEST_F(DecodeTest, PlaysToTheLoopEndThenFromTheLoopStartForever) {
  Open(20000, 15000);
  const std::vector<int16_t> got = DecodeChunks(12);  // 98,304 frames: several jumps
  const std::vector<int16_t> want = Expected(20000, 35000, got.size());
  EXPECT_LE(MaxDifference(got.data(), want, 0, got.size()), kTolerance);
  // The frame after the loop end is the loop start's, not the track's next frame.
  EXPECT_LE(std::abs(got[35000 * 2] - reference_[20000 * 2]), kTolerance);
  EXPECT_GT(MaxDifference(got.data() + 35000 * 2, reference_, 35000 * 2, 64), 100);
}

// A loop shorter than a chunk plays its frames over and over from memory (seeking back
// for each of them took longer than the chunk plays); a rewind plays the track again
// from its start.
TEST_F(DecodeTest, LoopsShorterThanAChunkRepeatExactlyFromMemory) {
  struct Case {
    uint32_t start, length;
    int chunks;
  };
  const Case cases[] = {{1000, 1, 3}, {1000, 3, 3}, {1000, 300, 2}, {10000, 8191, 3}, {0, 16383, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.length));
    Open(c.start, c.length);
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<int16_t> got = DecodeChunks(c.chunks);
      const std::vector<int16_t> want = Expected(c.start, c.start + c.length, got.size());
      EXPECT_LE(MaxDifference(got.data(), want, 0, got.size()), kTolerance) << "pass " << pass;
      EXPECT_EQ(g_oggSlots[kSlot].fromMemory, 1);
      RewindOggSlot(kSlot);
      EXPECT_EQ(g_oggSlots[kSlot].fromMemory, 0);
    }
    CloseOggSlot(kSlot);
  }
}

TEST_F(DecodeTest, EmptyLoopRestartsEveryChunkAtTheLoopStart) {
  Open(0, 0);
  const std::vector<int16_t> got = DecodeChunks(3);
  for (int chunk = 0; chunk < 3; ++chunk) {
    EXPECT_LE(MaxDifference(got.data() + chunk * kChunkSamples, reference_, 0, kChunkSamples),
              kTolerance)
        << "chunk " << chunk;
  }
}

TEST_F(DecodeTest, TrackEndingBeforeItsLoopEndLoopsFromItsEnd) {
  Open(0, 0);
  // Loop points past the end, as if the check at the open had been missed.
  system_.loopStart[kSlot] = 5000;
  system_.loopLength[kSlot] = 1000000;
  const std::vector<int16_t> got = DecodeChunks(10);
  const std::vector<int16_t> want = Expected(5000, kTrackFrames, got.size());
  EXPECT_LE(MaxDifference(got.data(), want, 0, got.size()), kTolerance);
}

TEST_F(DecodeTest, LoopPointsPastTheTrackAreCutWhenTheSlotOpens) {
  struct Case {
    uint32_t start, length, wantStart, wantLength;
  };
  const Case cases[] = {
      {5000, 4000000000u, 5000, kTrackFrames - 5000},      // end past the track
      {4294967295u, 2, 0, kTrackFrames},                   // would wrap in 32 bits
      {70000, 10, 0, kTrackFrames},                        // start past the track
      {100, 59900, 100, 59900},                            // exactly to the end: kept
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    Open(c.start, c.length);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(system_.loopStart[kSlot], c.wantStart) << c.start << "+" << c.length;
    EXPECT_EQ(system_.loopLength[kSlot], c.wantLength) << c.start << "+" << c.length;
  }
}

TEST_F(DecodeTest, ClosedSlotOrBadNumberGivesSilenceNotOldData) {
  std::vector<uint8_t> chunk(kChunk, 0xAA);
  EXPECT_TRUE(COggVStm(&system_).Decode(kChunk, kSlot, chunk.data()));
  EXPECT_TRUE(std::all_of(chunk.begin(), chunk.end(), [](uint8_t b) { return b == 0; }));
  std::fill(chunk.begin(), chunk.end(), 0xAA);
  EXPECT_TRUE(COggVStm(&system_).Decode(kChunk, 64, chunk.data()));
  EXPECT_TRUE(std::all_of(chunk.begin(), chunk.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(DecodeTest, UnreachableLoopStartEndsInSilence) {
  Open(0, 0);
  system_.loopStart[kSlot] = 90000;  // past the end: the jump cannot seek there
  system_.loopLength[kSlot] = 1000000;
  std::vector<int16_t> got = DecodeChunks(10);
  EXPECT_LE(MaxDifference(got.data(), reference_, 0, reference_.size()), kTolerance);
  EXPECT_TRUE(std::all_of(got.begin() + static_cast<long>(reference_.size()), got.end(),
                          [](int16_t s) { return s == 0; }));
}

TEST_F(DecodeTest, RewindStartsTheTrackOver) {
  Open(20000, 15000);
  DecodeChunks(5);  // past the first jump
  RewindOggSlot(kSlot);
  const std::vector<int16_t> got = DecodeChunks(5);
  const std::vector<int16_t> want = Expected(20000, 35000, got.size());
  EXPECT_LE(MaxDifference(got.data(), want, 0, got.size()), kTolerance);
  RewindOggSlot(kSlot + 1);  // a closed slot: nothing happens
  RewindOggSlot(-1);
}

TEST_F(DecodeTest, MusicNotAt44100HzStereoIsRefusedNamingItAndLeftClosed) {
  struct Case {
    const char* file;
    long rate;
    int channels;
  };
  const Case cases[] = {{"mono.ogg", 44100, 1}, {"slow.ogg", 22050, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = dir_.path() / c.file;
    WriteOgg(path, Chirp(8000, 0, c.channels), c.rate, c.channels);
    WriteUtf16(dir_.path() / (std::string(c.file) + ".sli"), u"LoopStart=0\r\nLoopLength=0\r\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenOggSlot(system_, kSlot, GamePath(path)));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(c.file), std::string::npos) << printed;
    EXPECT_NE(printed.find("44,100 Hz stereo"), std::string::npos) << printed;
    // The refused track is never played: its slot decodes as silence.
    std::vector<uint8_t> chunk(kChunk, 0xAA);
    EXPECT_TRUE(COggVStm(&system_).Decode(kChunk, kSlot, chunk.data()));
    EXPECT_TRUE(std::all_of(chunk.begin(), chunk.end(), [](uint8_t b) { return b == 0; }));
  }
  // A refused file leaves the slot free for a good one.
  Open(0, 0);
  EXPECT_LE(MaxDifference(DecodeChunks(1).data(), reference_, 0, kChunkSamples), kTolerance);
}

}  // namespace
}  // namespace sound_test
