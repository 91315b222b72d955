// The item shop of the sample world (map 907) through the runner: a new game's party before the
// shopkeeper with the purse of each case talks to him, buys or sells, and holds confirm on the
// last press for forty frames.
#include <utility>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

constexpr int kItemShop = 4;
constexpr int kRoyalCrest = 147;

// The keys of one visit: the talk and its greeting, the shop (active from frame 79), the mode,
// the quantity, the item and the confirmation, each press a tap of two frames.
struct Visit {
  bool sell = false;
  bool larger = false;  // ten when buying, all when selling
  int down = 0;         // list rows down from the top (at most 2)
  int right = 0;        // sell-grid columns to the right (at most 1)
};

std::string Script(const Visit& visit) {
  std::vector<std::pair<int, std::string>> taps = {{3, "z"}, {60, "z"}};
  if (visit.sell) taps.push_back({84, "right"});
  taps.push_back({90, "z"});  // the quantity window
  if (visit.larger) taps.push_back({102, "right"});
  taps.push_back({110, "z"});  // the list
  for (int k = 0; k < visit.down; ++k) taps.push_back({122 + 3 * k, "down"});
  for (int k = 0; k < visit.right; ++k) taps.push_back({128 + 3 * k, "right"});
  taps.push_back({136, "z"});  // the confirmation
  taps.push_back({150, "right"});  // yes
  std::string script = "0 -\n";
  for (const auto& [frame, key] : taps) {
    script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + " " + key + "\n" +
              std::to_string(frame + 2) + " -\n";
  }
  return script + "160 z\n200 -\n";
}

struct ShopCase {
  const char* name;
  int gold;
  std::vector<std::string> gifts;
  Visit visit;
  int goldAfter;
  std::vector<std::pair<int, int>> inventoryAfter;
};

void PrintTo(const ShopCase& c, std::ostream* out) { *out << c.name; }

class ShopRunTest : public RunnerTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopRunTest, GoldAndInventoryAfterTheVisit) {
  const ShopCase& c = GetParam();
  std::vector<std::string> args = {"--start-shop " + std::to_string(kItemShop), "--gold " + std::to_string(c.gold),
                                   "--frames 230"};
  for (const std::string& gift : c.gifts) args.push_back("--give " + gift);
  const RunResult run = Run(Script(c.visit), args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.At(100)["shop"]["open"].Bool());
  EXPECT_EQ(run.At(100)["shop"]["mode"].Int(), c.visit.sell ? 1 : 0);
  EXPECT_EQ(run.At(140)["shop"]["phase"].Int(), 2) << "the confirmation opened";
  EXPECT_EQ(run.At(140)["shop"]["quantity"].Int(), c.visit.larger ? 1 : 0);
  EXPECT_EQ(run.At(140)["shop"]["cursor"]["row"].Int(), c.visit.down);
  EXPECT_EQ(run.state["gold"].Int(), c.goldAfter);
  std::vector<std::pair<int, int>> inventory;
  for (const Json& entry : run.state["inventory"].Items()) inventory.emplace_back(entry[0].Int(), entry[1].Int());
  EXPECT_EQ(inventory, c.inventoryAfter);
  // Back in the list after the confirmation closed.
  EXPECT_EQ(run.state["shop"]["phase"].Int(), 3);
  EXPECT_EQ(run.state["windows"]["shopConfirmWindow"].Int(), 0);
}

// The stock: 1 (10 gold), 2 (40), 3 (180), 6, 7, 8, 9, 15, 17, 19.
INSTANTIATE_TEST_SUITE_P(
    ItemShop, ShopRunTest,
    ::testing::Values(
        ShopCase{"BuyOne", 1000, {}, {}, 990, {{1, 1}}},
        ShopCase{"BuyTenPaysNine", 1000, {}, {false, true, 1}, 640, {{2, 10}}},
        ShopCase{"BuyOneIntoAHeldEntry", 1000, {"2:4"}, {false, false, 1}, 960, {{2, 5}}},
        ShopCase{"TenCannotBeAfforded", 1000, {}, {false, true, 2}, 1000, {}},
        ShopCase{"OneJustAffordable", 180, {}, {false, false, 2}, 0, {{3, 1}}},
        ShopCase{"TenWouldPassNinetyNine", 1000, {"1:95"}, {false, true}, 1000, {{1, 95}}},
        ShopCase{"OneUpToNinetyNine", 1000, {"1:98"}, {}, 990, {{1, 99}}},
        ShopCase{"NoneAtNinetyNine", 1000, {"1:99"}, {}, 1000, {{1, 99}}},
        ShopCase{"SellOnePaysHalf", 0, {"2:3"}, {true}, 20, {{2, 2}}},
        ShopCase{"SellAllRemovesTheEntry", 5, {"6:1", "5:7"}, {true, true}, 57, {{6, 1}}},
        ShopCase{"SellFromTheSecondColumn", 0, {"1:2", "2:1"}, {true, false, 0, 1}, 20, {{1, 2}}},
        ShopCase{"TheCrestIsNotSold", 0, {"147:1"}, {true, true}, 0, {{kRoyalCrest, 1}}}),
    [](const ::testing::TestParamInfo<ShopCase>& param) { return std::string(param.param.name); });

// Closed with cancel, the shop says farewell; talked to again, it greets and opens again.
TEST_F(RunnerTest, TheShopOpensAgainOnTheNextVisit) {
  const std::string script = "0 -\n3 z\n5 -\n60 z\n62 -\n90 x\n92 -\n160 z\n162 -\n200 z\n202 -\n260 z\n262 -\n";
  const RunResult run = Run(script, {"--start-shop " + std::to_string(kItemShop), "--frames 300"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.At(88)["windows"]["shopWindow"].Int(), 4);
  EXPECT_FALSE(run.At(120)["shop"]["open"].Bool()) << "closed: the farewell";
  EXPECT_TRUE(run.At(120)["talk"]["open"].Bool());
  EXPECT_FALSE(run.At(190)["talk"]["open"].Bool());
  EXPECT_TRUE(run.At(290)["shop"]["open"].Bool());
  EXPECT_EQ(run.At(290)["windows"]["shopWindow"].Int(), 4);
  EXPECT_EQ(run.At(290)["windows"]["messageWindow"].Int(), -1);
}

}  // namespace
}  // namespace runner_test
