// The field menu played through the runner on map 901: it opens and closes, its pages and
// windows nest, its lists scroll and page, and the options change in place.
#include <string>
#include <utility>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

// A script of taps: each key (or keys) held for two frames from its frame on.
std::string Taps(const std::vector<std::pair<int, std::string>>& taps) {
  std::string script = "0 -\n";
  for (const auto& [frame, keys] : taps) {
    script += std::to_string(frame) + " " + keys + "\n" + std::to_string(frame + 2) + " -\n";
  }
  return script;
}

const Json& Menu(const RunResult& run, size_t frame) { return run.At(frame)["menu"]; }

// The menu button at frame 70 opens the main window; it is open on the 9th frame and takes
// input from the next frame in which the button is up.
constexpr int kOpen = 70;
constexpr int kActive = kOpen + 9;

TEST_F(RunnerTest, TheMenuOpensInNineFramesKeepsThePlayerStillAndClosesOnCancel) {
  const std::string script = "0 -\n70 a\n72 -\n90 left\n110 -\n120 x\n122 -\n";
  const RunResult run = Run(script, {"--start-field", "--frames 140"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.At(kOpen - 1)["menu"].kind(), Json::Kind::kNull);
  EXPECT_EQ(Menu(run, kOpen + 7)["main"].Int(), 1);
  EXPECT_EQ(Menu(run, kOpen + 8)["main"].Int(), 2);
  EXPECT_EQ(Menu(run, kActive)["main"].Int(), 4);
  for (size_t f = 90; f < 120; ++f) ASSERT_EQ(run.At(f)["player"]["x"].Int(), 2208) << f;
  // Cancel closes the main window over 9 frames; it is gone right after.
  EXPECT_EQ(Menu(run, 127)["main"].Int(), 8);
  EXPECT_EQ(run.At(129)["menu"].kind(), Json::Kind::kNull);
  EXPECT_TRUE(run.state["messages"].Items().empty());
}

TEST_F(RunnerTest, ThePageCursorMovesWhileTheMenuButtonIsHeldAndWraps) {
  const std::string script = "0 -\n70 a\n79 a down\n81 -\n85 up\n87 -\n90 up\n92 -\n";
  const RunResult run = Run(script, {"--start-field", "--frames 100"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Menu(run, 79)["main"].Int(), 2) << "still open, waiting for the button";
  EXPECT_EQ(Menu(run, 79)["page"].Int(), 1);
  EXPECT_EQ(Menu(run, 86)["page"].Int(), 0);
  EXPECT_EQ(Menu(run, 91)["page"].Int(), 8);
}

TEST_F(RunnerTest, CancelClosesOnlyTheInnermostWindow) {
  // The magic page: confirm opens the member window, confirm again the first member's spells.
  const RunResult run = Run(Taps({{70, "a"}, {80, "down"}, {85, "z"}, {100, "z"}, {120, "x"}, {135, "x"},
                                  {150, "x"}}),
                            {"--start-field", "--frames 170"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Menu(run, 98)["memberWindow"].Int(), 4);
  EXPECT_EQ(Menu(run, 98)["member"].Int(), 0);
  EXPECT_EQ(Menu(run, 115)["content"].Int(), 4);
  EXPECT_EQ(Menu(run, 133)["content"].Int(), 0);
  EXPECT_EQ(Menu(run, 133)["memberWindow"].Int(), 4);
  EXPECT_EQ(Menu(run, 148)["memberWindow"].Int(), 0);
  EXPECT_EQ(Menu(run, 148)["main"].Int(), 4);
  EXPECT_EQ(run.At(165)["menu"].kind(), Json::Kind::kNull);
}

TEST_F(RunnerTest, TheItemListScrollsByRowsPagesByEightySevenAndWraps) {
  const RunResult run = Run(Taps({{70, "a"}, {80, "z"}, {95, "s right"}, {100, "s right"}, {105, "s right"},
                                  {110, "s left"}, {115, "s left"}, {120, "s left"}, {125, "up"}, {130, "down"}}),
                            {"--start-field", "--frames 140"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(Menu(run, 94)["content"].Int(), 4);
  const int scrolls[] = {87, 174, 216, 129, 42, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Menu(run, 97 + 5 * k)["scroll"].Int(), scrolls[k]) << k;
  EXPECT_EQ(Menu(run, 127)["scroll"].Int(), 216);
  EXPECT_EQ(Menu(run, 127)["cursor"]["row"].Int(), 28);
  EXPECT_EQ(Menu(run, 132)["scroll"].Int(), 0);
  EXPECT_EQ(Menu(run, 132)["cursor"]["row"].Int(), 0);
  EXPECT_EQ(Menu(run, 132)["cursor"]["column"].Int(), 0) << "paging moves neither row nor column";
}

TEST_F(RunnerTest, OptionValuesChangeInPlaceWithinTheirRanges) {
  // The options page (two up from the first page), row 4 (a volume) held right to its top,
  // then row 2 (four choices) one left and row 6 (ten choices) one left.
  std::vector<std::pair<int, std::string>> taps = {{70, "a"}, {80, "up"}, {84, "up"}, {88, "up"}, {95, "z"}};
  for (int k = 0; k < 4; ++k) taps.push_back({110 + 4 * k, "down"});
  std::string script = Taps(taps);
  script += "130 right\n240 -\n";  // held: at once, after 48 frames, then every 3
  script += "250 up\n252 -\n256 up\n258 -\n262 left\n264 -\n";
  for (int k = 0; k < 4; ++k) script += std::to_string(270 + 4 * k) + " down\n" + std::to_string(272 + 4 * k) + " -\n";
  script += "290 left\n292 -\n";
  const RunResult run = Run(script, {"--start-field", "--frames 300"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(Menu(run, 105)["page"].Int(), 6);
  ASSERT_EQ(Menu(run, 105)["content"].Int(), 4);
  const int start = static_cast<int>(Menu(run, 129)["options"][4].Int());
  EXPECT_EQ(Menu(run, 130)["options"][4].Int(), start + 1);
  EXPECT_EQ(Menu(run, 177)["options"][4].Int(), start + 1);
  EXPECT_EQ(Menu(run, 178)["options"][4].Int(), start + 2);
  EXPECT_EQ(Menu(run, 239)["options"][4].Int(), 20) << "a volume stops at 20";
  const int row2 = static_cast<int>(Menu(run, 261)["options"][2].Int());
  EXPECT_EQ(Menu(run, 263)["options"][2].Int(), (row2 + 3) % 4);
  EXPECT_EQ(Menu(run, 289)["cursor"]["row"].Int(), 6);
  const int row6 = static_cast<int>(Menu(run, 289)["options"][6].Int());
  EXPECT_EQ(Menu(run, 291)["options"][6].Int(), (row6 + 9) % 10);
}

}  // namespace
}  // namespace runner_test
