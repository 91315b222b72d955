// The sample data folder that the build writes into the game's folder: its sound list,
// 32 effects and 64 music tracks load, and a track requested by number is heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "world/data/sound_data_load.h"
#include "engine/system.h"
#include "ogg_fixture.h"
#include "platform/headless/headless_audio.h"
#include "game/game.h"
#include "world/load_file.h"
#include "world/map_scene_entity.h"
#include "engine/data_path.h"
#include "world/settings/settings_files.h"

namespace sound_test {
namespace {

// The build passes the game folder in as TESVI_GAME_DIR, and the test reads the files in place, so
// nothing here may write or remove them.
const std::filesystem::path kDataDir = std::filesystem::path(TESVI_GAME_DIR) / "data";

class SampleSoundDataTest : public ::testing::Test {
 protected:
  // A skip leaves SetUp at once and keeps the test body from running, but GoogleTest still calls
  // TearDown, so the cleanup there has to work on a sound engine that was not started.
  void SetUp() override {
    if (!std::filesystem::exists(kDataDir / "ogg" / "ogg_0000.txt")) {
      GTEST_SKIP() << "the sample data is not built (target tesvi_data)";
    }
    SetBufferText(game_->system->dataDir, GamePath(kDataDir) + u"\\");
    game_->system->soundMode = SOUND_OGG;
    game_->system->bgmVolume = 10000;
    game_->LinkRecords();
    ASSERT_EQ(game_->audio->Start(), AudioStart::kOk);
  }
  // DeleteRecords comes last, since releasing the voices and closing the slots, which also ends
  // the music thread, still need the game's records.
  void TearDown() override {
    game_->audio->ReleaseAll();
    game_->audio->CloseMusicSlots();
    game_->DeleteRecords();
  }

  std::unique_ptr<Game> game_ = std::make_unique<Game>();
};

// The list has to be read first, because LoadSoundData takes its file names from the map scene's
// rows.
TEST_F(SampleSoundDataTest, EverySoundLoadsAndRequestedMusicIsHeard) {
  CLoadFile files(game_->system.get(), game_->mapScene.get());
  ASSERT_TRUE(files.LoadSoundList(DataFilePath(*game_->system, u"ogg\\ogg_0000.txt")));
  testing::internal::CaptureStderr();
  ASSERT_TRUE(LoadSoundData(*game_->system, *game_->mapScene, *game_->audio));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every loop lies inside its track";
  for (int n = 0; n < kMusicNumbers; ++n) EXPECT_EQ(g_oggSlots[n].open, 1) << n;

  game_->system->bgmNumber = BGM_FIELD;
  CXa2& audio = *game_->audio;
  // The music thread feeds the voice (only a hung thread would reach the limit).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Two queued chunks mean that at least one whole chunk of 8,192 frames is ready, so the pull
  // below cannot outrun the thread. After a timeout the pull would give silence and the level
  // check would fail.
  while (audio.mixer()->BuffersQueued(audio.bgmVoice) < 2 &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::vector<int16_t> heard =
      dynamic_cast<platform::HeadlessAudioOutput&>(*audio.xaudio).Pull(8192);
  // Root mean square over both channels: silence gives 0, and a steady level of exactly 30 would
  // still fail. The squares are summed as doubles, so thousands of loud samples cannot overflow.
  double sum = 0;
  for (int16_t s : heard) sum += static_cast<double>(s) * s;
  EXPECT_GT(std::sqrt(sum / static_cast<double>(heard.size())), 30.0) << "the field music plays";
}

}  // namespace
}  // namespace sound_test
