// The sample data's own music and effects, as the data maker makes them, through the
// game's sound code: its loop files read back, its tracks loop at their loop points, its
// effects load.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/sound/loop_info.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/ogg_stream.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "sound_rig.h"
#include "tools/audio/audio_maker.h"

namespace sound_test {
namespace {

// Binary mode keeps the bytes as they are on every platform. Both the Ogg files and their loop
// files go through here.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The last pair is the largest 32-bit unsigned value, 2^32 - 1, in both fields, so a parser that
// went through a signed 32-bit number would not give it back.
TEST(SampleSoundsTest, LoopFilesOfTheDataMakerReadBack) {
  const tesvi::audio::LoopPoints loops[] = {{0, 0}, {12345, 678901}, {4294967295u, 4294967295u}};
  for (const auto& loop : loops) {
    const LoopInfo info = ParseLoopInfo(tesvi::audio::MakeLoopFile(loop));
    EXPECT_EQ(info.loopStart, loop.start);
    EXPECT_EQ(info.loopLength, loop.length);
  }
}

TEST(SampleSoundsTest, FieldMusicLoopsAtItsLoopPoints) {
  TempDir dir;
  const tesvi::audio::MusicTrack track = tesvi::audio::MakeMusicTrack(5);
  const auto path = dir.path() / "bgm_05.ogg";
  WriteBytes(path, track.ogg);
  WriteBytes(dir.path() / "bgm_05.ogg.sli", tesvi::audio::MakeLoopFile(track.loop));
  // The decode is interleaved stereo, so its size is halved below to count frames. The sum there
  // is widened to 64 bits, because start plus length could wrap in 32.
  const std::vector<int16_t> whole = DecodeWhole(path);
  ASSERT_GT(track.loop.length, 0u);
  ASSERT_LE(uint64_t{track.loop.start} + track.loop.length, whole.size() / 2);

  System system;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(OpenOggSlot(system, 5, GamePath(path)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the loop lies inside the track";
  EXPECT_EQ(system.loopStart[5], track.loop.start);
  EXPECT_EQ(system.loopLength[5], track.loop.length);

  // Through the loop end and two chunks past it.
  const size_t loopEnd = size_t{track.loop.start} + track.loop.length;
  // A call asks for 32,768 bytes, which is 8,192 stereo frames or 16,384 samples. The decoder
  // object is new in each round, so the position in the track has to survive in the slot and not
  // in the object.
  std::vector<int16_t> got;
  std::vector<uint8_t> chunk(32768);
  while (got.size() < (loopEnd + 2 * 8192) * 2) {
    COggVStm(&system).Decode(32768, 5, chunk.data());
    for (size_t b = 0; b < chunk.size(); b += 2) {
      // Joins two bytes, low one first: 0x34, 0x12 gives 0x1234, and 0x00, 0x80 gives -32768 once
      // the unsigned value is cast to signed.
      got.push_back(static_cast<int16_t>(static_cast<uint16_t>(chunk[b] | (chunk[b + 1] << 8))));
    }
  }
  CloseOggSlot(5);
  // With a loop start of 1,000 and a length of 50,000, output frame 51,000 has to equal file frame
  // 1,000. The first check covers everything before the jump, the second the 16,384 frames after
  // it. That second check reads straight on from the loop start, so the loop must be at least that
  // long.
  EXPECT_LE(MaxDifference(got.data(), whole, 0, loopEnd * 2), 2);
  EXPECT_LE(MaxDifference(got.data() + loopEnd * 2, whole, size_t{track.loop.start} * 2,
                          2 * 8192 * 2),
            2);
}

// The rig is declared after the folder and so is destroyed first: the voices are released before
// their files are removed.
TEST(SampleSoundsTest, EveryEffectLoads) {
  TempDir dir;
  SoundRig rig;
  for (int n = 0; n < tesvi::audio::kEffectCount; ++n) {
    const auto path = dir.path() / ("se_" + std::to_string(n) + ".ogg");
    WriteBytes(path, tesvi::audio::EncodeOggVorbis(tesvi::audio::RenderEffect(n)));
    EXPECT_TRUE(rig.audio->LoadOggSe(n, GamePath(path))) << n;
  }
}

}  // namespace
}  // namespace sound_test
