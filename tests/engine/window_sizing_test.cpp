#include "game/shell/window_sizing.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

constexpr platform::FrameSizes kFrame{16, 39};

struct SizingCase {
  const char* name;
  int edge;
  Rect dragged;
  Rect expected;
};

// Client area = outer size - (16, 39). Every case starts from a 1280 x 720 client area at
// (100, 50), outer (100, 50, 1396, 809), with one edge dragged.
const SizingCase kCases[] = {
    {"right to 1600 wide", platform::kEdgeRight, {100, 50, 1716, 809}, {100, 50, 1716, 989}},
    {"left to 1600 wide", platform::kEdgeLeft, {-220, 50, 1396, 809}, {-220, 50, 1396, 989}},
    {"bottom to 900 high", platform::kEdgeBottom, {100, 50, 1396, 989}, {100, 50, 1716, 989}},
    {"top to 900 high", platform::kEdgeTop, {100, -130, 1396, 809}, {100, -130, 1716, 809}},
    {"bottom-right wide", platform::kEdgeBottomRight, {100, 50, 1716, 850}, {100, 50, 1716, 989}},
    {"bottom-right tall", platform::kEdgeBottomRight, {100, 50, 1300, 989}, {100, 50, 1716, 989}},
    {"bottom-left tall", platform::kEdgeBottomLeft, {0, 50, 1396, 989}, {-220, 50, 1396, 989}},
    {"bottom-left wide", platform::kEdgeBottomLeft, {-220, 50, 1396, 809}, {-220, 50, 1396, 989}},
    {"top-left wide", platform::kEdgeTopLeft, {-220, 40, 1396, 809}, {-220, -130, 1396, 809}},
    {"top-left tall", platform::kEdgeTopLeft, {0, -130, 1396, 809}, {-220, -130, 1396, 809}},
    {"top-right wide", platform::kEdgeTopRight, {100, 40, 1716, 809}, {100, -130, 1716, 809}},
    {"top-right tall", platform::kEdgeTopRight, {100, -130, 1500, 809}, {100, -130, 1716, 809}},
    // 1000 x 563 client: 1000 * 0.5625 = 562.5 truncates to 562.
    {"sizes truncate", platform::kEdgeRight, {0, 0, 1016, 700}, {0, 0, 1016, 601}},
    // Exactly 16:9 counts as wide.
    {"exact 16:9 is wide", platform::kEdgeBottomRight, {0, 0, 1616, 939}, {0, 0, 1616, 939}},
    {"unknown edge", 9, {0, 0, 500, 500}, {0, 0, 500, 500}},
    {"edge 0", 0, {0, 0, 500, 500}, {0, 0, 500, 500}},
    // No client height at all: treated as wide, never a division by zero.
    {"flat window", platform::kEdgeBottomRight, {0, 0, 336, 39}, {0, 0, 336, 219}},
};

TEST(OnSizingTest, KeepsTheClientAreaAt16To9) {
  for (const SizingCase& c : kCases) {
    EXPECT_EQ(OnSizing(c.edge, c.dragged, kFrame), c.expected) << c.name;
  }
}

TEST(OnSizingTest, ResultIsStable) {
  // Applying the rule to its own result changes nothing, so a resize never feeds back.
  for (const SizingCase& c : kCases) {
    const Rect once = OnSizing(c.edge, c.dragged, kFrame);
    EXPECT_EQ(OnSizing(c.edge, once, kFrame), once) << c.name;
  }
}

}  // namespace
