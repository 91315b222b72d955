// Under an X server: the picture of the gate guard's talk on map 901, drawn by OpenGL through
// the runner, shows the talk box at the bottom with the speaker's name in cyan and the text in
// white, and nothing cyan above the box.
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "tests/support/png_picture.h"

namespace runner_test {
namespace {

using tesvi_test::ReadPicture;
constexpr int kWidth = tesvi_test::kPictureWidth;
constexpr int kBoxTop = 720 - 144;

struct Counts {
  int cyan = 0, white = 0;
};

// Text pixels of the rectangle: cyan (the speaker line) and near white (the text lines).
Counts Count(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1) {
  Counts c;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &rgba[4 * (static_cast<size_t>(y) * kWidth + x)];
      if (p[0] < 90 && p[1] > 200 && p[2] > 200) ++c.cyan;
      if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++c.white;
    }
  }
  return c;
}

TEST_F(RunnerTest, TheTalkWindowShowsTheGuardsJapaneseTextOnMap901) {
  const RunResult run = Run("0 -\n60 right\n76 up\n1100 -\n1110 z\n1112 -\n",
                            {"--start-field", "--frames 1230", "--shot " + file("talk.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.state["talk"]["open"].Bool());
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("talk.png"), rgba)) << "the runner wrote the picture";
  // The speaker line: "へいし" in cyan, three characters from x 36.
  const Counts speaker = Count(rgba, 36, kBoxTop + 6, 36 + 3 * 25, kBoxTop + 31);
  EXPECT_GT(speaker.cyan, 40);
  // The two text lines below it, in white.
  const Counts text = Count(rgba, 36, kBoxTop + 31, 36 + 12 * 25, kBoxTop + 81);
  EXPECT_GT(text.white, 150);
  EXPECT_EQ(text.cyan, 0);
  // No cyan on the map above the box.
  EXPECT_EQ(Count(rgba, 0, 0, kWidth, kBoxTop - 8).cyan, 0);
}

}  // namespace
}  // namespace runner_test
