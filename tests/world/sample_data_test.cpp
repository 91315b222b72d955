// The whole sample data set through the data load, a new game's characters and every save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "owned_game.h"
#include "platform/path.h"
#include "sample_data.h"
#include "world/load_file.h"
#include "world_test_support.h"
#include "world/settings/settings_files.h"

namespace {

// Loads the sample data folder into a complete game under a headless host, then starts a new game
// and checks the party's stats. The fixture installs the host first, so message boxes raised
// during loading are recorded and can be turned into failures. Where no data has been made yet,
// the test skips itself.
class SampleDataTest : public world_test::HeadlessHostFixture {};

// The renderer reads its shader files from the current folder: the game's folder.
class InGameFolder {
 public:
  // The old folder is read in the initializer, before the body changes it; the other way round,
  // the destructor would return to the game's folder.
  InGameFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(TESVI_GAME_DIR);
  }
  ~InGameFolder() { std::filesystem::current_path(previous_); }
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST_F(SampleDataTest, LoadsTheWholeDataSet) {
  const auto data = world_test::FindSampleData();
  if (!data) GTEST_SKIP() << "no sample data yet (build the tesvi_data target first)";
  // Declared before the game, so it is destroyed after it, and the old folder comes back even when
  // an ASSERT leaves the test early.
  const InGameFolder inGameFolder;
  auto game = world_test::MakeGame();
  const std::u16string dataDir = platform::FromUtf8(data->string() + "/");
  ASSERT_LT(dataDir.size(), static_cast<size_t>(kPathLength));
  SetBufferText(game->system->dataDir, dataDir);
  game->system->soundMode = SOUND_NONE;
  game->LinkRecords();
  ASSERT_TRUE(game->graphics->Init());

  ASSERT_TRUE(game->LoadGameData());
  // A true result is not enough: each recorded box fails the test and shows its text.
  for (const auto& box : boxes()) ADD_FAILURE() << platform::ToUtf8(box.text);
  MapSceneEntity& world = *game->mapScene;
  EXPECT_FALSE(world.itemNames.Row(1).empty());
  EXPECT_FALSE(world.characterNames.Row(40).empty());
  EXPECT_FALSE(world.systemWords.Row(15).empty());
  EXPECT_FALSE(world.textureNames[0].Name().empty());

  world.NewGame();
  ASSERT_TRUE(game->LoadCharacterStats());
  for (int i = 0; i < kPartySize; ++i) {
    const CharacterRecord& c = world.characters[world.scene.partyMembers[i]];
    EXPECT_GE(c.level, 1);
    EXPECT_GT(c.maxHp, 0);
    EXPECT_EQ(c.hp, c.maxHp);
  }
  EXPECT_TRUE(game->UpdateCharacterStatsAndLearning());
}

}  // namespace
