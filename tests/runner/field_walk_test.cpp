// The player walking map 901 of the sample world, through the runner.
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

// After a new game the player stands on a cell from frame 48 on; scripts start later.
constexpr int kKeysFrom = 60;

// The first frame at or after `from` in which the player's x or y differs from the frame before.
size_t FirstMove(const RunResult& run, size_t from) {
  for (size_t f = from; f < run.trace.size(); ++f) {
    if (run.At(f)["player"]["x"].Int() != run.At(f - 1)["player"]["x"].Int() ||
        run.At(f)["player"]["y"].Int() != run.At(f - 1)["player"]["y"].Int()) {
      return f;
    }
  }
  return run.trace.size();
}

struct StepCase {
  const char* name;
  const char* keys;
  int frames;  // of one step
  int dx, dy;  // pixels after it
  int facing;
};

class PlayerStepTest : public RunnerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PlayerStepTest, TakesItsFramesAndEndsOnTheNextCell) {
  const StepCase& step = GetParam();
  const std::string script = "0 -\n" + std::to_string(kKeysFrom) + " " + step.keys + "\n";
  const RunResult run = Run(script, {"--start-field", "--frames 140"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const size_t start = FirstMove(run, kKeysFrom);
  ASSERT_EQ(start, static_cast<size_t>(kKeysFrom)) << "the step starts in the frame the keys are held";
  const Json& end = run.At(start + step.frames - 1)["player"];
  EXPECT_EQ(end["x"].Int(), 2208 + step.dx);
  EXPECT_EQ(end["y"].Int(), 2736 + step.dy);
  EXPECT_EQ(end["facing"].Int(), step.facing);
  // The step before its last frame has not arrived yet; the next one starts right after.
  const Json& before = run.At(start + step.frames - 2)["player"];
  EXPECT_NE(before["x"].Int() * 10000 + before["y"].Int(), end["x"].Int() * 10000 + end["y"].Int());
  EXPECT_EQ(FirstMove(run, start + step.frames), start + step.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Map901, PlayerStepTest,
    ::testing::Values(StepCase{"Walking", "left", 16, -48, 0, 20},
                      StepCase{"Running", "left x", 8, -48, 0, 20},
                      StepCase{"Diagonal", "up right", 22, 48, -48, 60},
                      StepCase{"UpAndDownWalkUp", "up down", 16, 0, -48, 0},
                      StepCase{"LeftAndRightWalkLeft", "left right", 16, -48, 0, 20}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RunnerTest, IntoAWallThePlayerTurnsWithoutMoving) {
  // Row 57 is open from the start (46, 57) left to a wall at x 26, and the cell above the
  // player there (27, 56) is wall too.
  const RunResult run = Run("0 -\n60 left\n400 up\n420 -\n", {"--start-field", "--frames 430"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& atWall = run.At(399)["player"];
  EXPECT_EQ(atWall["x"].Int(), 27 * 48);
  EXPECT_EQ(atWall["y"].Int(), 57 * 48);
  EXPECT_EQ(atWall["facing"].Int(), 20);
  EXPECT_EQ(run.At(380)["player"]["x"].Int(), 27 * 48) << "19 steps of 16 frames, then he stands";
  // Up into the wall: he faces up and stays.
  const Json& turned = run.At(419)["player"];
  EXPECT_EQ(turned["facing"].Int(), 0);
  EXPECT_EQ(turned["x"].Int(), 27 * 48);
  EXPECT_EQ(turned["y"].Int(), 57 * 48);
}

TEST_F(RunnerTest, TheFieldFadesInAndPlaysTheTownMusic) {
  const RunResult run = Run("", {"--start-field", "--frames 60"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Two fade steps per field frame: 255 down to 0 in 26 frames.
  EXPECT_EQ(run.At(0)["fadeAlpha"].Int(), 245);
  EXPECT_EQ(run.At(24)["fadeAlpha"].Int(), 5);
  EXPECT_EQ(run.At(25)["fadeAlpha"].Int(), 0);
  EXPECT_EQ(run.At(39)["fadeAlpha"].Int(), 0);
  // The area set-up waits until the player stands on his cell (frame 48 after a new game).
  EXPECT_EQ(run.At(47)["bgm"].Int(), 0);
  EXPECT_EQ(run.At(48)["bgm"].Int(), 6);
  EXPECT_EQ(run.At(59)["playerControl"].Int(), 1);
  EXPECT_EQ(run.At(59)["encounter"]["armed"].Int(), 0) << "no encounters in the town";
}

}  // namespace
}  // namespace runner_test
