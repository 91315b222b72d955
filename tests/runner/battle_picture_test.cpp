// Under an X server: battles of the sample world drawn by OpenGL through the runner. The
// background fills the screen from the sky down to the windows, with no hole between the sky
// and the hills; on the victory page no word is drawn over another.
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "tests/support/png_picture.h"

namespace runner_test {
namespace {

using tesvi_test::ReadPicture;
constexpr int kWidth = tesvi_test::kPictureWidth;
constexpr int kWindowsTop = 720 - 144;
constexpr int kBattle = 3;

const uint8_t* Pixel(const std::vector<uint8_t>& rgba, int x, int y) {
  return &rgba[4 * (static_cast<size_t>(y) * kWidth + x)];
}

// Pixels that are all but black in the rectangle: the clear colour showing through.
int Black(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1) {
  int black = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = Pixel(rgba, x, y);
      if (p[0] < 16 && p[1] < 16 && p[2] < 16) ++black;
    }
  return black;
}

// The near-white text pixels of a 20 x 25 glyph slot, as a mask.
std::vector<bool> Ink(const std::vector<uint8_t>& rgba, int x0, int y0) {
  std::vector<bool> ink;
  for (int y = y0; y < y0 + 25; ++y)
    for (int x = x0; x < x0 + 20; ++x) {
      const uint8_t* p = Pixel(rgba, x, y);
      ink.push_back(p[0] > 200 && p[1] > 200 && p[2] > 200);
    }
  return ink;
}

int Count(const std::vector<bool>& ink) {
  int n = 0;
  for (bool b : ink) n += b ? 1 : 0;
  return n;
}

int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

struct Backdrop {
  const char* area;
  std::vector<std::string> start;
};

// The first battle's troop started on each area's map: the town (background 0), the fields
// (1), the caves (2) and the ruins (3).
const Backdrop kBackdrops[] = {
    {"town", {"--start-battle 0"}},
    {"fields", {"--start-field", "--start-map 900:1056:96", "--start-battle 0"}},
    {"caves", {"--start-field", "--start-map 910:1488:3120", "--start-battle 0"}},
    {"ruins", {"--start-field", "--start-map 914:2880:2592", "--start-battle 0"}},
};

TEST_F(RunnerTest, EveryBattleBackgroundFillsTheScreenDownToTheWindows) {
  for (const Backdrop& backdrop : kBackdrops) {
    SCOPED_TRACE(backdrop.area);
    std::vector<std::string> args = backdrop.start;
    args.push_back("--frames 300");
    args.push_back("--shot " + file("battle.png").string());
    const RunResult run = Run("0 -\n", args);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.state["gameState"].Int(), kBattle);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPicture(file("battle.png"), rgba));
    // Beside the monsters (from x 140) and the party (up to x 1110) only the background shows.
    EXPECT_EQ(Black(rgba, 0, 0, 140, kWindowsTop), 0);
    EXPECT_EQ(Black(rgba, 1120, 0, kWidth, kWindowsTop), 0);
  }
}

TEST_F(RunnerTest, TheVictoryPageDrawsNoWordOverAnother) {
  // The town's first troop, every member attacking, until the victory page (seed 1: the
  // battle is decided at frame 475).
  std::string script = "0 -\n";
  for (int f = 100; f + 10 < 463; f += 20) script += std::to_string(f) + " z\n" + std::to_string(f + 10) + " -\n";
  script += "463 -\n";
  const RunResult run = Run(script, {"--start-battle 0", "--seed 1", "--frames 520", "--shot " + file("won.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.state["gameState"].Int(), kBattle);
  ASSERT_EQ(run.state["battleMenu"]["resultPage"].Int(), 1) << "the victory page is shown";
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("won.png"), rgba));
  // "gained" ends both lines: at x 746 after the experience word (y 584) and at x 626 after
  // the gold word (y 604). Its three glyphs show the same ink on both lines unless another
  // word's glyphs run into them (the edges of the strokes blend a little into the window's
  // shading, which differs between the lines by a few pixels).
  for (int glyph = 0; glyph < 3; ++glyph) {
    SCOPED_TRACE(glyph);
    const std::vector<bool> experienceLine = Ink(rgba, 746 + 20 * glyph, kWindowsTop + 8);
    const std::vector<bool> goldLine = Ink(rgba, 626 + 20 * glyph, kWindowsTop + 28);
    EXPECT_GT(Count(experienceLine), 20);
    EXPECT_LE(Differing(experienceLine, goldLine), 4) << Count(experienceLine) << " ink pixels against " << Count(goldLine);
  }
  // The words before it end where it begins: nothing drawn between the number and the word.
  EXPECT_GT(Count(Ink(rgba, 566, kWindowsTop + 8)), 20) << "the experience word";
  EXPECT_GT(Count(Ink(rgba, 566, kWindowsTop + 28)), 20) << "the gold word";
}

}  // namespace
}  // namespace runner_test
