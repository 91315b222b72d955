// The game from its own title, through the runner: the texture pass waited out, a new game,
// and a continue from a save file the test writes.
#include <cstdint>
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "world/save/save_layout.h"

namespace runner_test {
namespace {

// Long after the texture pass (about 97 frames) and the start window's opening.
constexpr int kTitleReady = 140;

TEST_F(RunnerTest, ConfirmOnNewGameFadesOutAndStartsTheFirstMap) {
  const std::string script = "0 -\n" + std::to_string(kTitleReady) + " z\n" +
                             std::to_string(kTitleReady + 4) + " -\n";
  const RunResult run = Run(script, {"--frames 320"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.At(kTitleReady - 1)["gameState"].Int(), 1);
  // The start window closes in 9 frames, then the screen fades out in 51 and the game begins.
  size_t fieldFrame = 0;
  for (size_t f = 0; f < run.trace.size(); ++f) {
    if (run.At(f)["gameState"].Int() == 4) {
      fieldFrame = f;
      break;
    }
  }
  ASSERT_GT(fieldFrame, static_cast<size_t>(kTitleReady + 9 + 50));
  EXPECT_EQ(run.At(fieldFrame - 1)["fadeAlpha"].Int(), 255);

  const Json& state = run.state;
  EXPECT_EQ(state["gameState"].Int(), 4);
  EXPECT_EQ(state["map"].Int(), 901);
  EXPECT_EQ(state["player"]["x"].Int(), 2208);
  EXPECT_EQ(state["player"]["y"].Int(), 2736);
  EXPECT_EQ(state["gold"].Int(), 1000);
  EXPECT_EQ(state["bgm"].Int(), 6);
  const int ids[5] = {40, 41, 42, 44, 43};
  const bool present[5] = {true, true, true, false, false};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(state["party"][k]["id"].Int(), ids[k]) << k;
    EXPECT_EQ(state["party"][k]["present"].Bool(), present[k]) << k;
    EXPECT_GE(state["party"][k]["level"].Int(), 1) << k;  // the characters were read
  }
  EXPECT_TRUE(state["messages"].Items().empty());
}

// Without its first map or its characters a new game never starts: one message, and the
// title opens again (instead of trying the same load in every frame).
class NewGameMissingFileTest : public RunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewGameMissingFileTest, ShowsOneMessageAndStaysOnTheTitle) {
  std::filesystem::remove(data() / GetParam());
  const std::string script = "0 -\n" + std::to_string(kTitleReady) + " z\n" +
                             std::to_string(kTitleReady + 4) + " -\n";
  const RunResult run = Run(script, {"--frames 400"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["gameState"].Int(), 1);
  ASSERT_EQ(run.state["messages"].size(), 1u);
  EXPECT_NE(run.state["messages"][0].Str().find("ファイルが見つかりません"), std::string::npos);
  EXPECT_EQ(run.state["fadeAlpha"].Int(), 0) << "the title has faded in again";
}

INSTANTIATE_TEST_SUITE_P(Files, NewGameMissingFileTest,
                         ::testing::Values("scn/scn901_0.txt", "sys/stat0002.dat"));

// A save written from the layout, continued from the title's slot list.
TEST_F(RunnerTest, ContinueFromASlotRestoresItsMapPlaceGoldAndFlags) {
  SaveImage image;
  for (int c = 40; c <= 44; ++c) {
    image.characters[c].level = 3;
    image.characters[c].hp = 50;
  }
  const int party[5] = {40, 41, 42, 44, 43};
  for (int k = 0; k < 5; ++k) image.partyMembers[k] = static_cast<uint8_t>(party[k]);
  image.currentMap = 906;
  image.playerColumn = 20;
  image.playerRow = 12;
  image.gold = 4321;
  image.playFramesLow = 60 * 60;
  image.eventFlags[22] = 1;
  image.eventFlags[94] = 1;
  std::vector<uint8_t> bytes(kSaveFileBytes, 0);
  PackSaveImage(image, bytes);
  WriteFile(game() / "save0003.dat", std::string(bytes.begin(), bytes.end()));  // slot 2

  const int t = kTitleReady;
  const std::string script = "0 -\n" + std::to_string(t) + " down\n" + std::to_string(t + 2) +
                             " -\n" + std::to_string(t + 10) + " z\n" + std::to_string(t + 12) +
                             " -\n" + std::to_string(t + 30) + " down\n" + std::to_string(t + 32) +
                             " -\n" + std::to_string(t + 40) + " z\n" + std::to_string(t + 42) +
                             " -\n";
  const RunResult run = Run(script, {"--frames 330"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& state = run.state;
  EXPECT_EQ(state["gameState"].Int(), 4);
  EXPECT_EQ(state["map"].Int(), 906);
  EXPECT_EQ(state["player"]["x"].Int(), 20 * 48);
  EXPECT_EQ(state["player"]["y"].Int(), 12 * 48);
  EXPECT_EQ(state["gold"].Int(), 4321);
  std::vector<int64_t> flags;
  for (const Json& flag : state["flags"].Items()) flags.push_back(flag.Int());
  EXPECT_EQ(flags, (std::vector<int64_t>{22, 94}));
  EXPECT_EQ(state["party"][3]["present"].Bool(), true);
  EXPECT_TRUE(state["messages"].Items().empty());
}

}  // namespace
}  // namespace runner_test
