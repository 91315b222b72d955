// A talk on map 901 of the sample world through the runner: the new game's player walks up the
// main street to the right gate guard and speaks to him.
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

// From the start (46, 57): one step right, then up the street to (47, 17) below the guard
// (47, 16); the wandering child stands in the way for a while (seed 1).
constexpr const char* kWalkToTheGuard = "0 -\n60 right\n76 up\n1100 -\n";
constexpr int kPress = 1110;
constexpr int kGuard = 6;

TEST_F(RunnerTest, TheGuardsTalkOpensTypesOneCharacterAFrameAndClosesOnAPressOnceComplete) {
  const std::string script = std::string(kWalkToTheGuard) +
                             "1110 z\n1112 -\n"
                             "1125 z\n1127 -\n"      // too early: the page is still typing
                             "1130 down\n1160 -\n"   // the player cannot step while he talks
                             "1250 z\n1252 -\n"
                             "1280 down\n";
  const RunResult run = Run(script, {"--start-field", "--frames 1300"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Json& before = run.At(kPress - 1);
  ASSERT_EQ(before["player"]["y"].Int(), 17 * 48) << "the walk reaches the guard";
  EXPECT_EQ(before["talk"]["speaker"].Int(), kGuard);
  EXPECT_FALSE(before["talk"]["open"].Bool());

  // Opening: 9 frames from the press to WIN_OPEN, then active once z is up.
  EXPECT_EQ(run.At(kPress)["windows"]["messageWindow"].Int(), 1);
  EXPECT_EQ(run.At(kPress)["windows"]["mainWindow"].Int(), -1);
  EXPECT_EQ(run.At(kPress + 7)["windows"]["messageWindow"].Int(), 1);
  EXPECT_EQ(run.At(kPress + 8)["windows"]["messageWindow"].Int(), 2);
  EXPECT_EQ(run.At(kPress + 9)["windows"]["messageWindow"].Int(), 4);
  // One character a frame.
  for (int f = kPress + 9; f < kPress + 14; ++f) {
    EXPECT_EQ(run.At(f + 1)["talk"]["text"].Str().size() > run.At(f)["talk"]["text"].Str().size(), true) << f;
  }
  EXPECT_EQ(run.At(kPress + 20)["talk"]["text"].Str().rfind("へいし", 0), 0u);
  // The early press changed nothing; the player stood still.
  EXPECT_EQ(run.At(1160)["windows"]["messageWindow"].Int(), 4);
  EXPECT_EQ(run.At(1160)["player"]["y"].Int(), 17 * 48);
  const std::string page = run.At(1249)["talk"]["text"].Str();
  EXPECT_NE(page.find("たおしたらまたくるがいい。"), std::string::npos);
  EXPECT_EQ(run.At(1249)["talk"]["text"].Str(), run.At(1200)["talk"]["text"].Str()) << "complete";
  // The press closes it over 9 frames; released, it is gone.
  EXPECT_EQ(run.At(1250)["windows"]["messageWindow"].Int(), 8);
  EXPECT_EQ(run.At(1258)["windows"]["messageWindow"].Int(), 8);
  EXPECT_EQ(run.At(1259)["windows"]["messageWindow"].Int(), 0);
  EXPECT_EQ(run.At(1259)["windows"]["mainWindow"].Int(), 0);
  EXPECT_FALSE(run.At(1259)["talk"]["open"].Bool());
  EXPECT_GT(run.state["player"]["y"].Int(), 17 * 48) << "he walks again";
}

}  // namespace
}  // namespace runner_test
