// Under an X server: the item shop drawn by OpenGL through the runner, its buy list open with
// the stock's names and prices and the purse, and its sell grid with the inventory.
#include <vector>

#include "tests/runner/runner_fixture.h"
#include "tests/support/png_picture.h"

namespace runner_test {
namespace {

using tesvi_test::ReadPicture;
constexpr int kWidth = tesvi_test::kPictureWidth;

// Near-white text pixels of the rectangle.
int White(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1) {
  int white = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &rgba[4 * (static_cast<size_t>(y) * kWidth + x)];
      if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
    }
  }
  return white;
}

// The talk, the greeting, the shop, one (or sell), the list: open from frame 121 on.
constexpr const char* kToTheBuyList = "0 -\n3 z\n5 -\n60 z\n62 -\n90 z\n92 -\n110 z\n112 -\n";
constexpr const char* kToTheSellGrid = "0 -\n3 z\n5 -\n60 z\n62 -\n84 right\n86 -\n90 z\n92 -\n110 z\n112 -\n";

TEST_F(RunnerTest, TheShopsBuyListShowsTheStockWithItsPrices) {
  const RunResult run = Run(kToTheBuyList, {"--start-shop 4", "--gold 1234", "--frames 150",
                                            "--shot " + file("buy.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.state["shop"]["phase"].Int(), 3);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("buy.png"), rgba)) << "the runner wrote the picture";
  // Ten stock rows from y 170, 20 apart: a name from x 298 and a price up to x 878 on each.
  for (int row = 0; row < 10; ++row) {
    const int y = 170 + 20 * row;
    EXPECT_GT(White(rgba, 298, y + 2, 298 + 60, y + 20), 20) << "the name of row " << row;
    EXPECT_GT(White(rgba, 838, y + 2, 880, y + 20), 10) << "the price of row " << row;
  }
  // Below the last row the list is empty; the purse is shown after the buy and sell labels.
  EXPECT_EQ(White(rgba, 298, 380, 880, 500), 0);
  EXPECT_GT(White(rgba, 838, 128, 880, 160), 20) << "1234 gold";
  EXPECT_GT(White(rgba, 313, 128, 373, 153), 20) << "the buy label";
}

TEST_F(RunnerTest, TheShopsSellGridShowsTheInventoryInThreeColumns) {
  const RunResult run = Run(kToTheSellGrid, {"--start-shop 4", "--give 1:12", "--give 2:3", "--give 5:1",
                                             "--give 6:4", "--frames 150", "--shot " + file("sell.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.state["shop"]["mode"].Int(), 1);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPicture(file("sell.png"), rgba));
  // Items 1, 2, 5 on the first line (columns 288 apart from x 234), item 6 below the first.
  for (int column = 0; column < 3; ++column) {
    EXPECT_GT(White(rgba, 234 + 288 * column, 170, 234 + 288 * column + 60, 188), 20) << "column " << column;
  }
  EXPECT_GT(White(rgba, 234, 190, 294, 208), 20) << "the fourth entry";
  EXPECT_EQ(White(rgba, 234 + 288, 190, 234 + 288 + 200, 208), 0) << "nothing after the last entry";
  // The count of the first entry: "12" at x 450.
  EXPECT_GT(White(rgba, 450, 170, 472, 198), 10);
}

}  // namespace
}  // namespace runner_test
