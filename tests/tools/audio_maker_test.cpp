// The sample data's music and effects: loops the game's streamer plays seamlessly, effects
// that fit the effect player, loop files its reader accepts, and repeatable bytes.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/sound/loop_info.h"
#include "tools/audio/audio_maker.h"
#include "tools/audio/ogg_vorbis.h"

namespace tesvi::audio {
namespace {

// Bytes in memory read through vorbisfile.
class MemoryOgg {
 public:
  // Keeps a reference to the caller's bytes, so the vector must outlive this object. vorbisfile
  // gets `this` as its data source and comes back through Read, Seek and Tell. The close callback
  // is null because there is no handle to close.
  explicit MemoryOgg(const std::vector<uint8_t>& bytes) : bytes_(bytes) {
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    opened_ = ov_open_callbacks(this, &file_, nullptr, 0, callbacks) == 0;
  }
  // ov_clear frees what vorbisfile allocated on opening, so it runs only after an open that
  // succeeded.
  ~MemoryOgg() {
    if (opened_) ov_clear(&file_);
  }
  // file_ holds a pointer to this object and memory that ov_clear frees. A copy would read through
  // the first object and free the same memory twice.
  MemoryOgg(const MemoryOgg&) = delete;
  MemoryOgg& operator=(const MemoryOgg&) = delete;

  bool opened() const { return opened_; }
  OggVorbis_File* file() { return &file_; }

 private:
  // Follows the fread contract: whole items are copied and their number returned, 0 meaning the
  // end. With 10 bytes left and items of 4 bytes, a request for 5 copies 8 bytes and returns 2.
  static size_t Read(void* destination, size_t size, size_t count, void* self) {
    auto* ogg = static_cast<MemoryOgg*>(self);
    const size_t items = std::min(count, (ogg->bytes_.size() - ogg->position_) / size);
    if (items == 0) return 0;
    std::memcpy(destination, ogg->bytes_.data() + ogg->position_, items * size);
    ogg->position_ += items * size;
    return items;
  }
  // Follows fseek: 0 on success, -1 when the target lies outside the data, with the position left
  // as it was. The position just past the last byte is allowed, because vorbisfile seeks to the
  // end and asks Tell for the length.
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto* ogg = static_cast<MemoryOgg*>(self);
    ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(ogg->position_)
                       : whence == SEEK_END ? static_cast<ogg_int64_t>(ogg->bytes_.size())
                                            : 0;
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(ogg->bytes_.size())) return -1;
    ogg->position_ = static_cast<size_t>(base + offset);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<MemoryOgg*>(self)->position_); }

  const std::vector<uint8_t>& bytes_;
  size_t position_ = 0;
  OggVorbis_File file_{};
  bool opened_ = false;
};

// The music streamer's plain decoding: 32,768-byte chunks; a chunk stops at the read that
// reaches the loop end (keeping that whole read), seeks to the loop start and fills the rest.
// Returns the frames it plays, at least `frames` of them.
std::vector<int16_t> PlayLikeTheStreamer(const std::vector<uint8_t>& ogg, LoopPoints loop,
                                         size_t frames) {
  MemoryOgg stream(ogg);
  EXPECT_TRUE(stream.opened());
  if (!stream.opened()) return {};
  constexpr int kChunk = 32768;
  int section = 0;
  int64_t position = 0;
  int64_t loopOffset = 0;
  // A frame is two 16-bit samples, 4 bytes. The sum is made in 64 bits so that a large start plus
  // length cannot wrap.
  const int64_t loopEndBytes = (int64_t{loop.start} + loop.length) * 4;
  std::vector<int16_t> played;
  std::vector<char> chunk(kChunk);
  while (played.size() < frames * 2) {
    // A chunk that decoding does not fill ends in silence, not in the previous chunk's sound.
    // Whole chunks are appended even after the stream has ended, so the outer loop still finishes.
    std::fill(chunk.begin(), chunk.end(), 0);
    int decoded = 0;
    bool loopHit = false;
    while (true) {
      const long got = ov_read(stream.file(), chunk.data() + decoded, kChunk - decoded, 0, 2, 1, &section);
      // Below 1 means the end of the stream, an error, or no room left in the chunk. All three end
      // the filling.
      if (got < 1) break;
      decoded += static_cast<int>(got);
      // position counts the bytes since the file's start or the last jump, and loopOffset is where
      // that count began. With start 1000 and length 2000 the end is byte 12000. After a jump
      // loopOffset is 4000, so the next hit comes at 8000 bytes, one loop length.
      if (decoded + position >= loopEndBytes - loopOffset) {
        loopHit = true;
        break;
      }
    }
    position += decoded;
    if (loopHit) {
      EXPECT_EQ(ov_pcm_seek(stream.file(), loop.start), 0);
      int after = 0;
      while (true) {
        const long got = ov_read(stream.file(), chunk.data() + decoded + after,
                                 kChunk - decoded - after, 0, 2, 1, &section);
        if (got < 1) break;
        after += static_cast<int>(got);
      }
      loopOffset = int64_t{loop.start} * 4;
      // The count restarts with the bytes already decoded behind the jump, replacing the sum made
      // above.
      position = after;
    }
    for (int i = 0; i + 1 < kChunk; i += 2) {
      // ov_read was asked for signed little-endian words, so the low byte comes first. The casts
      // to uint8_t stop a negative char from spreading its sign bit over the high byte: FF FF
      // becomes 65535 and then -1.
      const auto low = static_cast<uint8_t>(chunk[static_cast<size_t>(i)]);
      const auto high = static_cast<uint8_t>(chunk[static_cast<size_t>(i) + 1]);
      played.push_back(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
    }
  }
  return played;
}

// Offsets and length count samples, not frames, hence the factor 2 at the callers. Both ranges
// must lie inside their vectors, as nothing is checked here. The subtraction is done in int and
// cannot overflow.
int MaxDifference(const std::vector<int16_t>& a, size_t aFrom, const std::vector<int16_t>& b,
                  size_t bFrom, size_t samples) {
  int worst = 0;
  for (size_t i = 0; i < samples; ++i) worst = std::max(worst, std::abs(a[aFrom + i] - b[bFrom + i]));
  return worst;
}

// The root of the mean square: samples 3 and 4 give the root of 12.5, about 3.5. samples must be
// above 0, or the division gives no number.
double Rms(const std::vector<int16_t>& pcm, size_t from, size_t samples) {
  double sum = 0.0;
  for (size_t i = 0; i < samples; ++i) sum += static_cast<double>(pcm[from + i]) * pcm[from + i];
  return std::sqrt(sum / static_cast<double>(samples));
}

// The whole music set, made once for the tests that look at it.
class MusicSet : public ::testing::Test {
 protected:
  // The tests of the suite share this one set and only read it. It is a pointer so that it can be
  // made and freed around the suite.
  static void SetUpTestSuite() { tracks_ = new std::vector<MusicTrack>(MakeAllMusicTracks()); }
  static void TearDownTestSuite() {
    delete tracks_;
    tracks_ = nullptr;
  }
  static const MusicTrack& Track(int n) { return (*tracks_)[static_cast<size_t>(n)]; }

  static std::vector<MusicTrack>* tracks_;
};
std::vector<MusicTrack>* MusicSet::tracks_ = nullptr;

// Music numbers the game plays: event battles, battles, field, town, dungeon.
constexpr int kPlayedMusic[] = {2, 3, 4, 5, 6, 11};

TEST_F(MusicSet, EveryNumberLoopsSeamlesslyInsideItsFile) {
  // Track indexes without a check, so a wrong count has to stop the test here.
  ASSERT_EQ(tracks_->size(), 64u);
  for (int n = 0; n < kMusicCount; ++n) {
    SCOPED_TRACE("music " + std::to_string(n));
    const std::vector<int16_t> pcm = RenderMusic(n);
    const LoopPoints loop = Track(n).loop;
    const size_t frames = pcm.size() / 2;
    ASSERT_GT(loop.length, 0u);
    ASSERT_LE(size_t{loop.start} + loop.length, frames);
    // From the loop start on, the rendered file repeats with the loop's period.
    const size_t periodic = frames - loop.start - loop.length;
    // The frames after the loop end, which must repeat the loop's beginning. With 10000 frames,
    // start 1000 and length 6000 there are 3000, and frames 1000 to 3999 are compared with 7000 to
    // 9999. The assertion above keeps the unsigned subtraction from wrapping.
    ASSERT_GE(periodic, 2048u);
    EXPECT_LE(MaxDifference(pcm, 2 * size_t{loop.start}, pcm, 2 * (size_t{loop.start} + loop.length),
                            2 * periodic),
              2);
  }
}

TEST_F(MusicSet, TheStreamerJumpsBackExactlyAtTheLoopEnd) {
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
    SCOPED_TRACE("music " + std::to_string(n));
    const MusicTrack& track = Track(n);
    const std::vector<int16_t> file = DecodeOggVorbis(track.ogg);
    const size_t loopEnd = size_t{track.loop.start} + track.loop.length;
    // Each loop in the list must be at least this long, or a second jump would fall inside the
    // stretch compared below.
    const size_t after = 20000;  // frames heard after the jump
    const std::vector<int16_t> played = PlayLikeTheStreamer(track.ogg, track.loop, loopEnd + after);
    ASSERT_GE(file.size(), 2 * loopEnd);
    ASSERT_GE(played.size(), 2 * (loopEnd + after));
    // Up to the loop end the file plays as it is, then it goes on from the loop start with
    // no sample of the file past the loop end heard.
    EXPECT_EQ(MaxDifference(played, 0, file, 0, 2 * loopEnd), 0);
    // The streamer keeps the whole read that reaches the loop end, so this holds only when a read
    // ends exactly there. One extra frame would shift everything after it.
    EXPECT_EQ(MaxDifference(played, 2 * loopEnd, file, 2 * size_t{track.loop.start}, 2 * after), 0);
    // The music at the loop start is the music that follows the loop end: the two stretches
    // differ by no more than the codec's own error, so the jump is not heard.
    const std::vector<int16_t> pcm = RenderMusic(n);
    const size_t compare = 2 * 4096;
    std::vector<int16_t> jumpDifference(compare);
    std::vector<int16_t> codecError(compare);
    for (size_t i = 0; i < compare; ++i) {
      jumpDifference[i] =
          static_cast<int16_t>(file[2 * loopEnd + i] - file[2 * size_t{track.loop.start} + i]);
      // Decoded minus rendered sound at the same place: the measure of what encoding alone
      // changes.
      codecError[i] = static_cast<int16_t>(file[2 * loopEnd + i] - pcm[2 * loopEnd + i]);
    }
    const double jump = Rms(jumpDifference, 0, compare);
    // Both stretches carry their own coding error, so their difference may exceed a single one: an
    // error of 100 allows 258. The 8.0 leaves room for rounding when the track is silent.
    EXPECT_LE(jump, 2.5 * Rms(codecError, 0, compare) + 8.0);
    // A second limit tied to loudness, so a large coding error cannot excuse an audible jump.
    EXPECT_LE(jump, 0.5 * Rms(file, 2 * loopEnd, compare) + 8.0);
  }
}

TEST_F(MusicSet, TheGamesTunesAreDistinctAndTheSetStaysSmall) {
  std::set<uint64_t> distinct;  // FNV-1a of each file
  for (int n : kPlayedMusic) {
    SCOPED_TRACE("music " + std::to_string(n));
    const std::vector<int16_t> pcm = RenderMusic(n);
    EXPECT_GT(Rms(pcm, 0, pcm.size()), 1500.0);
    EXPECT_GE(Track(n).loop.length, 15u * kSampleRate);
    uint64_t hash = 14695981039346656037u;
    for (uint8_t byte : Track(n).ogg) hash = (hash ^ byte) * 1099511628211u;
    distinct.insert(hash);
  }
  // Two identical files would share a hash and leave the set smaller than the list.
  EXPECT_EQ(distinct.size(), std::size(kPlayedMusic));
  const std::vector<int16_t> silence = RenderMusic(0);
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](int16_t s) { return s == 0; }));
  size_t bytes = 0;
  for (const MusicTrack& track : *tracks_) bytes += track.ogg.size();
  for (const std::vector<uint8_t>& effect : MakeAllEffectFiles()) bytes += effect.size();
  EXPECT_LT(bytes, 3u * 1024 * 1024);
}

TEST_F(MusicSet, MakingAgainGivesTheSameBytes) {
  for (int n : {0, 8}) {
    const MusicTrack again = MakeMusicTrack(n);
    // The track is rendered and encoded afresh, so a serial number or other state that varied
    // between runs would show up here.
    EXPECT_EQ(again.ogg, Track(n).ogg) << n;
    EXPECT_EQ(again.loop.start, Track(n).loop.start) << n;
    EXPECT_EQ(again.loop.length, Track(n).loop.length) << n;
  }
  EXPECT_EQ(MusicLoop(8).start, Track(8).loop.start);
  EXPECT_EQ(RenderMusic(5), RenderMusic(5));
  // Numbers just outside 0 to 63 give the same result as number 0, which is silence.
  EXPECT_EQ(RenderMusic(-1), RenderMusic(0));
  EXPECT_EQ(RenderMusic(64), RenderMusic(0));
}

TEST(AudioEffects, EveryEffectFitsThePlayersThreeSeconds) {
  const std::vector<std::vector<uint8_t>> files = MakeAllEffectFiles();
  ASSERT_EQ(files.size(), 32u);
  for (int n = 0; n < kEffectCount; ++n) {
    SCOPED_TRACE("effect " + std::to_string(n));
    const std::vector<int16_t> pcm = RenderEffect(n);
    // The peak is read through max_element below, which must not be dereferenced for an empty
    // vector.
    ASSERT_FALSE(pcm.empty());
    EXPECT_EQ(pcm.size() % 2, 0u);
    EXPECT_LE(pcm.size() / 2, static_cast<size_t>(kMaxEffectFrames));
    EXPECT_GT(*std::max_element(pcm.begin(), pcm.end()), 8000);
    // Decoded as the effect loader does, the whole effect comes back, no longer than its buffer.
    const std::vector<int16_t> decoded = DecodeOggVorbis(files[static_cast<size_t>(n)]);
    EXPECT_EQ(decoded.size(), pcm.size());
    // Two bytes a sample: 529200 bytes are three seconds of stereo at 44100 frames a second.
    EXPECT_LE(decoded.size() * 2, 529200u);
    EXPECT_EQ(files[static_cast<size_t>(n)], EncodeOggVorbis(pcm));
  }
  // Unlike music, an effect number out of range gives no samples at all.
  EXPECT_TRUE(RenderEffect(-1).empty());
  EXPECT_TRUE(RenderEffect(32).empty());
}

TEST(AudioEncoding, GivesStereoVorbisWithAFixedSerialThatDecodesFaithfully) {
  // Two seconds of a 440 Hz tone, a little louder on the left.
  std::vector<int16_t> tone;
  for (int i = 0; i < 2 * kSampleRate; ++i) {
    const double s = std::sin(2.0 * std::numbers::pi * 440.0 * i / kSampleRate);
    // Left is pushed before right. The unequal levels make swapped or merged channels show up in
    // the error measured below.
    tone.push_back(static_cast<int16_t>(std::lround(12000.0 * s)));
    tone.push_back(static_cast<int16_t>(std::lround(6000.0 * s)));
  }
  const std::vector<uint8_t> ogg = EncodeOggVorbis(tone);
  ASSERT_GT(ogg.size(), 28u);
  EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
  EXPECT_EQ(ogg, EncodeOggVorbis(tone));
  {
    MemoryOgg stream(ogg);
    ASSERT_TRUE(stream.opened());
    const vorbis_info* info = ov_info(stream.file(), -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, kSampleRate);
    // ov_pcm_total counts frames, so the 2 stands for the seconds and not for the channels.
    EXPECT_EQ(ov_pcm_total(stream.file(), -1), 2 * kSampleRate);
    EXPECT_NE(ov_seekable(stream.file()), 0);
  }
  const std::vector<int16_t> decoded = DecodeOggVorbis(ogg);
  ASSERT_EQ(decoded.size(), tone.size());
  std::vector<int16_t> error(tone.size());
  for (size_t i = 0; i < tone.size(); ++i) error[i] = static_cast<int16_t>(decoded[i] - tone[i]);
  // The tone's level is about 6700, so the error must stay below about 335. Swapped channels would
  // give about 4200.
  EXPECT_LT(Rms(error, 0, error.size()), 0.05 * Rms(tone, 0, tone.size()));
  EXPECT_TRUE(DecodeOggVorbis({'n', 'o', 't', ' ', 'o', 'g', 'g'}).empty());
  EXPECT_TRUE(DecodedReadEnds({}).empty());
}

TEST(AudioLoopFile, IsUtf16WithTheLinesTheReaderExpects) {
  const std::vector<uint8_t> bytes = MakeLoopFile({123456, 7890});
  const std::string text = "LoopStart=123456\r\n;\r\nLoopLength=7890\r\n;\r\n";
  // The little-endian byte order mark. Each ASCII character then follows as its code and a zero
  // byte, so L is 4C 00.
  std::vector<uint8_t> expected = {0xFF, 0xFE};
  for (char c : text) {
    expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(0);
  }
  EXPECT_EQ(bytes, expected);
  // The second pair holds the largest 32-bit start, which a signed or narrower parse would not
  // return.
  for (LoopPoints loop : {LoopPoints{0, 44100}, LoopPoints{4294967295u, 1}, LoopPoints{88200, 1323000}}) {
    const LoopInfo info = ParseLoopInfo(MakeLoopFile(loop));
    EXPECT_EQ(info.loopStart, loop.start);
    EXPECT_EQ(info.loopLength, loop.length);
  }
}

TEST(AudioNames, MusicAndEffectsLiveUnderOgg) {
  EXPECT_EQ(MusicFileName(0), u"ogg\\bgm_00.ogg");
  EXPECT_EQ(MusicFileName(63), u"ogg\\bgm_63.ogg");
  EXPECT_EQ(EffectFileName(7), u"ogg\\se_07.ogg");
  EXPECT_EQ(EffectFileName(31), u"ogg\\se_31.ogg");
  std::set<std::u16string> names;
  for (int n = 0; n < kMusicCount; ++n) names.insert(MusicFileName(n));
  for (int n = 0; n < kEffectCount; ++n) names.insert(EffectFileName(n));
  // 64 music and 32 effect names. A set drops duplicates, so the count also proves that no two are
  // equal.
  EXPECT_EQ(names.size(), 96u);
  // The sound list's rows hold 16 characters, the loop file's name 4 more.
  for (const std::u16string& name : names) EXPECT_LE(name.size(), 16u);
}

}  // namespace
}  // namespace tesvi::audio
