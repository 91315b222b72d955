// Every warp of the story puts the player on a cell of the target map where he can stand
// and that is no exit, so he never arrives inside a wall or bounces straight back.
#include "tests/field/field_fixture.h"
#include "world/scenario/scenario_load.h"
#include "world/story_numbers.h"

namespace field_test {
namespace {

class WarpArrivalTest : public FieldTest, public ::testing::WithParamInterface<story::Warp> {};

TEST_P(WarpArrivalTest, TheArrivalCellIsFreeAndNoExit) {
  const story::Warp& warp = GetParam();
  object(0).worldX = warp.x;
  object(0).worldY = warp.y;
  ASSERT_TRUE(LoadScenarioByNumber(records(), warp.target));
  ASSERT_EQ(warp.x % 48, 0);
  ASSERT_EQ(warp.y % 48, 0);
  const int c = warp.x / 48;
  const int r = warp.y / 48;
  // He covers his cell and the one to its right.
  for (int dc : {0, 1}) {
    EXPECT_NE(world().mapCells.At(kPassabilityLayer, c + dc, r), kCellBlocked) << "cell " << c + dc << "," << r;
  }
  for (int o = 1; o < kObjectCount; ++o) {
    const ObjectEntry& other = object(o);
    if (other.unplaced == 1 || other.worldX / 48 != c || other.worldY / 48 != r) continue;
    EXPECT_NE(other.pages[0].trigger, 1) << "object " << o << " is an exit under the arrival cell";
    EXPECT_GT(other.pages[0].trigger, 0) << "object " << o << " stands solid on the arrival cell";
  }
}

INSTANTIATE_TEST_SUITE_P(Story, WarpArrivalTest, ::testing::ValuesIn(story::kWarps), [](const auto& param) {
  return "From" + std::to_string(param.param.map) + "To" + std::to_string(param.param.target) + "At" +
         std::to_string(param.index);
});

}  // namespace
}  // namespace field_test
