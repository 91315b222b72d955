// Under an X server: the sample world's windows as a player sees them, drawn by OpenGL through
// the runner. The title's choice bar underlines the chosen word; white text keeps its
// contrast over the window bodies whatever floor lies under them (window bodies are drawn
// half transparent, so what the body's own colour adds decides it); empty list entries draw
// no icon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "tests/support/png_picture.h"

namespace runner_test {
namespace {

using tesvi_test::ReadPicture;
constexpr int kWidth = tesvi_test::kPictureWidth;

struct Rect {
  int x0, y0, x1, y1;
};

const uint8_t* Pixel(const std::vector<uint8_t>& rgba, int x, int y) {
  return &rgba[4 * (static_cast<size_t>(y) * kWidth + x)];
}

bool IsWhite(const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

int CountWhite(const std::vector<uint8_t>& rgba, Rect r) {
  int white = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) white += IsWhite(Pixel(rgba, x, y)) ? 1 : 0;
  return white;
}

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Contrast of white text over the brightest 5 % of the rectangle's other pixels (the
// body with the floor showing through), as the ratio of relative luminances.
double WhiteTextContrast(const std::vector<uint8_t>& rgba, Rect r) {
  std::vector<double> luminance;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const uint8_t* p = Pixel(rgba, x, y);
      if (IsWhite(p)) continue;
      luminance.push_back(0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]));
    }
  }
  if (luminance.empty()) return 0;
  std::sort(luminance.begin(), luminance.end());
  return 1.05 / (luminance[luminance.size() * 95 / 100] + 0.05);
}

// Pixels of the bag's browns (the icon an empty entry used to show) in the rectangle.
int CountBrown(const std::vector<uint8_t>& rgba, Rect r) {
  int brown = 0;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const uint8_t* p = Pixel(rgba, x, y);
      brown += p[0] > 80 && p[0] > p[1] + 20 ? 1 : 0;
    }
  }
  return brown;
}

// Half transparent bodies let a white floor through at half strength: white text then keeps
// at most about 3.9:1 even over a black body. A dark body keeps 4:1 over these floors.
constexpr double kReadableContrast = 4.0;

TEST_F(RunnerTest, TheTitlesChoiceBarUnderlinesTheChosenWord) {
  // The chosen label bobs over 32 frames: four phases of it.
  for (int frames : {300, 308, 316, 324}) {
    const std::string shot = file("title" + std::to_string(frames) + ".png").string();
    const RunResult run = Run("0 -\n", {"--frames " + std::to_string(frames), "--shot " + shot});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPicture(shot, rgba));
    // The bar of the new-game choice lies at y 518..523, from x 468 to 852.
    EXPECT_GT(CountWhite(rgba, {512, 440, 800, 518}), 300) << "the word above the bar, frame " << frames;
    // Below the bar's top no row holds a stroke of the word: at most the 3-pixel rows of a
    // few stars of the sky.
    for (int y = 518; y < 560; ++y) {
      EXPECT_LE(CountWhite(rgba, {512, y, 800, y + 1}), 9) << "the word runs into the bar at y " << y
                                                            << ", frame " << frames;
    }
  }
}

// The old man's talk in the town: the window lies over the item shop's blue roof, the grass
// and the pond.
TEST_F(RunnerTest, TheTalkWindowsTextReadsOverTheRoofTheGrassAndThePond) {
  const RunResult run = Run("0 -\n100 up\n102 -\n130 z\n132 -\n",
                            {"--start-field", "--start-map 901:1152:1776", "--frames 300",
                             "--shot " + file("talk.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.state["talk"]["open"].Bool());
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("talk.png"), rgba));
  // The box's lowest rows, under the text: over the roof, the grass, the pond and its shore.
  const struct {
    const char* floor;
    Rect rect;
  } floors[] = {
      {"roof", {120, 690, 630, 716}},
      {"grass", {640, 690, 830, 716}},
      {"pond", {930, 690, 1160, 716}},
      {"the whole box", {20, 690, 1260, 716}},
  };
  for (const auto& f : floors) {
    EXPECT_GE(WhiteTextContrast(rgba, f.rect), kReadableContrast) << f.floor;
  }
  EXPECT_GT(CountWhite(rgba, {36, 606, 600, 686}), 300) << "the old man's words";
}

// The weapon shop's list over its light checked floor.
TEST_F(RunnerTest, TheWeaponShopsListReadsOverItsFloor) {
  const RunResult run = Run("0 -\n3 z\n5 -\n60 z\n62 -\n90 z\n92 -\n110 z\n112 -\n",
                            {"--start-shop 0", "--gold 5000", "--frames 150",
                             "--shot " + file("buy.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.state["shop"]["phase"].Int(), 3);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("buy.png"), rgba));
  // Beside the prices, and under the last stock row.
  EXPECT_GE(WhiteTextContrast(rgba, {900, 192, 1072, 470}), kReadableContrast);
  EXPECT_GE(WhiteTextContrast(rgba, {208, 472, 1072, 510}), kReadableContrast);
}

// The sell grid with four items: every other entry is empty and shows no icon.
TEST_F(RunnerTest, TheSellGridsEmptyEntriesShowNoIcon) {
  const RunResult run = Run("0 -\n3 z\n5 -\n60 z\n62 -\n84 right\n86 -\n90 z\n92 -\n110 z\n112 -\n",
                            {"--start-shop 4", "--give 1:12", "--give 2:3", "--give 5:1", "--give 6:4",
                             "--frames 150", "--shot " + file("sell.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.state["shop"]["mode"].Int(), 1);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("sell.png"), rgba));
  int brown = 0;
  for (int entry = 4; entry < 66; ++entry) {
    const int x = 214 + 288 * (entry % 3), y = 171 + 20 * (entry / 3);
    brown += CountBrown(rgba, {x, y, x + 16, y + 16});
  }
  EXPECT_EQ(brown, 0);
  // The entries held still show theirs: the herb's flask has a brown cork.
  EXPECT_GE(CountBrown(rgba, {214, 171, 230, 187}), 6);
}

// The battle's item list with two items: the other sixteen entries show no icon.
TEST_F(RunnerTest, TheBattleItemListsEmptyEntriesShowNoIcon) {
  const RunResult run = Run("0 -\n300 down\n302 -\n310 down\n312 -\n320 down\n322 -\n330 z\n332 -\n",
                            {"--start-battle 1", "--give 1:5", "--give 5:2", "--frames 400",
                             "--shot " + file("items.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("items.png"), rgba));
  // The item names of the first line: the list is open.
  ASSERT_GT(CountWhite(rgba, {486, 584, 600, 604}), 20);
  constexpr int kTop = 720 - 133;
  int brown = 0;
  for (int entry = 2; entry < 18; ++entry) {
    const int x = 466 + 272 * (entry % 3), y = kTop + 20 * (entry / 3);
    brown += CountBrown(rgba, {x, y, x + 16, y + 16});
  }
  EXPECT_EQ(brown, 0);
}

}  // namespace
}  // namespace runner_test
