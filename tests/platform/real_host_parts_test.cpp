// The parts of the real back end that need no window: the key latch and the dragged edge.
#include <gtest/gtest.h>

#include "platform/sdl/dragged_edge.h"
#include "platform/sdl/key_latch.h"

namespace {

using platform::Rect;

TEST(KeyLatchTest, TapsShorterThanAPollAreSeenOnce) {
  platform::KeyLatch keys;
  EXPECT_FALSE(keys.Poll(platform::kVkZ));
  // The key is up again before the first poll, so the press itself must be remembered; that poll
  // uses it up and the next one finds nothing.
  keys.Press(platform::kVkZ);
  keys.Release(platform::kVkZ);
  EXPECT_TRUE(keys.Poll(platform::kVkZ));
  EXPECT_FALSE(keys.Poll(platform::kVkZ));

  keys.Press(platform::kVkX);  // held: seen at every poll
  EXPECT_TRUE(keys.Poll(platform::kVkX));
  EXPECT_TRUE(keys.Poll(platform::kVkX));
  EXPECT_FALSE(keys.Poll(platform::kVkZ));  // keys are separate
  // The press was already seen by earlier polls, so nothing is left over to report once the key is
  // up.
  keys.Release(platform::kVkX);
  EXPECT_FALSE(keys.Poll(platform::kVkX));

  // These codes lie just outside 0 to 255 on either side; pressing them must leave them reading as
  // not pressed.
  keys.Press(-1);
  keys.Press(256);
  EXPECT_FALSE(keys.Poll(-1));
  EXPECT_FALSE(keys.Poll(256));
}

TEST(KeyLatchTest, LosingTheFocusForgetsEveryKey) {
  platform::KeyLatch keys;
  keys.Press(platform::kVkUp);
  keys.Press(platform::kVkA);
  keys.Release(platform::kVkA);
  keys.Clear();
  EXPECT_FALSE(keys.Poll(platform::kVkUp));
  EXPECT_FALSE(keys.Poll(platform::kVkA));
}

TEST(DraggedEdgeTest, EdgeFromWhatMoved) {
  const Rect before{100, 50, 1396, 809};
  struct Case {
    Rect after;
    int edge;
  };
  // Left 100 to 0 together with bottom 809 to 989 gives the bottom left corner. The row shifted by
  // 100 both ways changes all four sides but stays 1296 by 759, so it gives 0.
  const Case cases[] = {
      {{100, 50, 1716, 809}, platform::kEdgeRight},
      {{-220, 50, 1396, 809}, platform::kEdgeLeft},
      {{100, 50, 1396, 989}, platform::kEdgeBottom},
      {{100, -130, 1396, 809}, platform::kEdgeTop},
      {{100, 50, 1716, 989}, platform::kEdgeBottomRight},
      {{0, 50, 1396, 989}, platform::kEdgeBottomLeft},
      {{100, 0, 1500, 809}, platform::kEdgeTopRight},
      {{0, 0, 1396, 809}, platform::kEdgeTopLeft},
      {{200, 150, 1496, 909}, 0},  // moved, not resized
      {before, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DraggedEdge(before, c.after), c.edge)
        << c.after.left << "," << c.after.top << "," << c.after.right << "," << c.after.bottom;
  }
}

}  // namespace
