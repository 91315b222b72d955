// Areas, random encounters and the camera on the sample maps, through the runner.
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

struct AreaCase {
  int map;
  int music;
  int encounters;
  int background;
};

class AreaSetUpTest : public RunnerTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaSetUpTest, PlaysTheAreaMusicAndSetsItsEncounters) {
  const AreaCase& area = GetParam();
  const RunResult run = Run("", {"--start-field", "--start-map " + std::to_string(area.map) + ":96:96",
                                 "--frames 50"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& s = run.At(49);
  EXPECT_EQ(s["map"].Int(), area.map);
  EXPECT_EQ(s["bgm"].Int(), area.music);
  EXPECT_EQ(s["encounter"]["on"].Int(), area.encounters);
  EXPECT_EQ(s["encounter"]["background"].Int(), area.background);
  EXPECT_EQ(s["playerControl"].Int(), 1);
  EXPECT_EQ(s["messages"].size(), 0u) << "every map of the story loads";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMap, AreaSetUpTest,
    ::testing::Values(AreaCase{900, 5, 1, 1}, AreaCase{901, 6, 0, 0}, AreaCase{902, 6, 0, 0},
                      AreaCase{903, 6, 0, 0}, AreaCase{904, 6, 0, 0}, AreaCase{905, 6, 0, 0},
                      AreaCase{906, 5, 1, 1}, AreaCase{907, 6, 0, 0}, AreaCase{910, 11, 1, 2},
                      AreaCase{911, 11, 1, 2}, AreaCase{912, 11, 1, 2}, AreaCase{913, 11, 1, 2},
                      AreaCase{914, 11, 1, 3}, AreaCase{915, 11, 1, 3}, AreaCase{916, 11, 1, 3},
                      AreaCase{917, 5, 1, 1}),
    [](const auto& param) { return "Map" + std::to_string(param.param.map); });

// Row 18 of map 900 is open from x 2 to 82, and the field has random encounters.
constexpr const char* kOnTheMeadow = "--start-map 900:144:864";

// Frames in which the player arrived on a cell (his position changed and the next frame he
// stood there or stepped on).
int ArrivalsBefore(const RunResult& run, size_t frame) {
  int arrivals = 0;
  for (size_t f = 1; f < frame && f < run.trace.size(); ++f) {
    const int64_t x = run.At(f)["player"]["x"].Int();
    if (x != run.At(f - 1)["player"]["x"].Int() && x % 48 == 0) ++arrivals;
  }
  return arrivals;
}

TEST_F(RunnerTest, ARandomBattleComesAfterTheDrawnNumberOfSteps) {
  const RunResult run = Run("0 -\n60 right x\n", {"--start-field", kOnTheMeadow, "--seed 7", "--frames 520"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The count is drawn at the area set-up (frame 48), which itself never counts a step.
  const int64_t drawn = run.At(48)["encounter"]["stepsLeft"].Int();
  EXPECT_GE(drawn, 40);
  EXPECT_LE(drawn, 49);
  EXPECT_EQ(run.At(48)["encounter"]["armed"].Int(), 1);
  EXPECT_EQ(run.At(59)["encounter"]["stepsLeft"].Int(), drawn);
  // One step off the count per cell arrived on; at zero a battle is asked for.
  size_t requested = 0;
  for (size_t f = 49; f < run.trace.size(); ++f) {
    if (run.At(f)["encounter"]["battleRequest"].Int() == 1) {
      requested = f;
      break;
    }
  }
  ASSERT_NE(requested, 0u) << "no battle within 520 frames";
  EXPECT_EQ(ArrivalsBefore(run, requested + 1), drawn);
  EXPECT_EQ(run.At(requested)["encounter"]["armed"].Int(), 0) << "the next count is drawn later";
  // The battle begins once the screen has faded out, with the battle music.
  size_t battle = requested;
  while (battle < run.trace.size() && run.At(battle)["gameState"].Int() != 3) ++battle;
  ASSERT_LT(battle, run.trace.size());
  EXPECT_EQ(run.At(battle)["bgm"].Int(), 4);
  EXPECT_EQ(run.At(battle - 1)["fadeAlpha"].Int(), 255);
  // The step begun in the frame of the request ends; then he stands while the screen fades.
  EXPECT_EQ(run.At(battle)["player"]["x"].Int() % 48, 0);
  EXPECT_EQ(run.At(battle)["player"]["x"].Int(), run.At(battle - 20)["player"]["x"].Int());
}

TEST_F(RunnerTest, TheSameSeedGivesTheSameEncounter) {
  const RunResult first = Run("0 -\n60 right x\n", {"--start-field", kOnTheMeadow, "--seed 3", "--frames 50"});
  const RunResult second = Run("0 -\n60 right x\n", {"--start-field", kOnTheMeadow, "--seed 3", "--frames 50"});
  EXPECT_EQ(first.At(49)["encounter"]["stepsLeft"].Int(), second.At(49)["encounter"]["stepsLeft"].Int());
}

TEST_F(RunnerTest, TheTownHasNoEncounters) {
  const RunResult run = Run("0 -\n60 left x\n200 right x\n", {"--start-field", "--frames 340"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const Json& frame : run.trace) {
    ASSERT_EQ(frame["encounter"]["armed"].Int(), 0);
    ASSERT_EQ(frame["gameState"].Int(), 4);
  }
  EXPECT_GT(ArrivalsBefore(run, run.trace.size()), 20);
}

TEST_F(RunnerTest, TheCameraWaitsAtTheLeftEdgeThenFollows) {
  // From x 144 the player walks on a still map until x 624, then the map scrolls under him.
  std::string script = "0 -\n";
  for (int step = 0; step < 11; ++step) script += std::to_string(60 + 20 * step) + " right\n" +
                                                   std::to_string(61 + 20 * step) + " -\n";
  const RunResult run = Run(script, {"--start-field", kOnTheMeadow, "--frames 290"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  struct Seen {
    int steps;
    int x, screenX, cameraX;
  };
  for (const Seen& seen : {Seen{0, 144, 144, 0}, Seen{9, 576, 576, 0}, Seen{10, 624, 624, 0},
                           Seen{11, 672, 624, 48}}) {
    const Json& s = run.At(static_cast<size_t>(59 + 20 * seen.steps));
    EXPECT_EQ(s["player"]["x"].Int(), seen.x) << seen.steps;
    EXPECT_EQ(s["player"]["screenX"].Int(), seen.screenX) << seen.steps;
    EXPECT_EQ(s["camera"]["x"].Int(), seen.cameraX) << seen.steps;
  }
}

TEST_F(RunnerTest, TheCameraWaitsAtTheBottomEdgeThenFollows) {
  // Map 901 is 64 rows high: from y 2688 down the player walks on a still map; above it he
  // stays at the view's middle (y 360) and the map scrolls.
  const RunResult run = Run("0 -\n60 up\n61 -\n80 up\n81 -\n100 up\n101 -\n", {"--start-field", "--frames 120"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  struct Seen {
    size_t frame;
    int y, screenY, cameraY;
  };
  for (const Seen& seen : {Seen{59, 2736, 456, 2280}, Seen{79, 2688, 408, 2280}, Seen{99, 2640, 360, 2280},
                           Seen{119, 2592, 360, 2232}}) {
    const Json& s = run.At(seen.frame);
    EXPECT_EQ(s["player"]["y"].Int(), seen.y) << seen.frame;
    EXPECT_EQ(s["player"]["screenY"].Int(), seen.screenY) << seen.frame;
    EXPECT_EQ(s["camera"]["y"].Int(), seen.cameraY) << seen.frame;
  }
}

}  // namespace
}  // namespace runner_test
