// The window frames as queued: the nine skin pieces, the pulsing frame colour and the
// opening forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "tests/menu/menu_view_fixture.h"
#include "world/map_scene_entity.h"

namespace menu_test {
namespace {

// Colours carry alpha in the top byte over white. The body stays at 0x7F.
constexpr uint32_t kBody = 0x7FFFFFFF;
// The frame's alpha before any blink value has been latched: 0xBF is 191.
constexpr uint32_t kFrame = 0xBFFFFFFF;

using MenuWindowTest = MenuViewTest;

// The comparison includes the order of the queue: the body first, then the corners, then the
// edges. The body is inset by 4 on each side, so 1248 x 144 leaves 1240 x 136, and the right-hand
// pieces start at 16 + 1248 - 4 = 1260. Skin columns are 16 wide, which puts skin 2 at 32.
TEST_F(MenuWindowTest, TalkSizedWindowIsNineSkinPiecesOfTheChosenColumn) {
  world().scene.windowSkin = 2;  // column x 32
  View().DrawSkinnedWindow(16, 576, 1248, 144);
  const std::vector<QueuedSprite> expected = {
      {5, kBody, 20, 580, 1240, 136, 32, 0, 16, 16},    // body
      {5, kFrame, 16, 576, 4, 4, 32, 16, 4, 4},         // top-left
      {5, kFrame, 1260, 576, 4, 4, 44, 16, 4, 4},       // top-right
      {5, kFrame, 16, 716, 4, 4, 32, 28, 4, 4},         // bottom-left
      {5, kFrame, 1260, 716, 4, 4, 44, 28, 4, 4},       // bottom-right
      {5, kFrame, 20, 576, 1240, 4, 36, 16, 4, 4},      // top edge
      {5, kFrame, 16, 580, 4, 136, 32, 20, 4, 4},       // left edge
      {5, kFrame, 20, 716, 1240, 4, 36, 28, 4, 4},      // bottom edge
      {5, kFrame, 1260, 580, 4, 136, 44, 20, 4, 4},     // right edge
  };
  EXPECT_EQ(Batch(), expected);
}

TEST_F(MenuWindowTest, FixedWindowKeepsItsColumnAndCursorBarsTheirSkinColumn) {
  world().scene.windowSkin = 7;
  CMenuZoDX view = View();
  view.DrawWindow(300, 40, 100, 20);
  std::vector<QueuedSprite> bar = Batch();
  ASSERT_EQ(bar.size(), 9u);
  // Skin 7 would give column 7 x 16 = 112.
  EXPECT_EQ(bar[0].srcX, 160);  // the cursor column, whatever the skin
  EXPECT_EQ(bar[2].srcX, 172);

  ClearBatch();
  view.DrawFixedWindow(500, 218, 400, 88);  // x and w are the panel's, whatever is passed
  const std::vector<QueuedSprite> fixed = Batch();
  ASSERT_EQ(fixed.size(), 9u);
  // The body at 32 with width 150 means a window at 28 with width 158, not the 500 and 400 passed
  // in. The y and height do follow the call: 218 + 4 = 222 and 88 - 8 = 80.
  EXPECT_EQ(fixed[0], (QueuedSprite{5, kBody, 32, 222, 150, 80, 176, 0, 16, 16}));
  EXPECT_EQ(fixed[2].x, 182);
  EXPECT_EQ(fixed[8], (QueuedSprite{5, kFrame, 182, 222, 4, 80, 188, 20, 4, 4}));
}

// Each call draws with the alpha its latch kept from the call before, plus 64, and then stores the
// current blink value. The third cursor bar therefore shows 44 while the blink already stands at
// 48. The fixed window skips the 44, because it was not drawn on that step.
TEST_F(MenuWindowTest, PulsingFrameShowsTheAlphaOfThePreviousCallEachLatchOnItsOwn) {
  CMenuZoDX view = View();
  world().scene.blinkAlpha = 40;
  view.DrawWindow(300, 40, 100, 20);
  view.DrawFixedWindow(28, 218, 158, 88);
  world().scene.blinkAlpha = 44;
  view.DrawWindow(300, 40, 100, 20);
  world().scene.blinkAlpha = 48;
  view.DrawWindow(300, 40, 100, 20);
  view.DrawFixedWindow(28, 218, 158, 88);

  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), 45u);
  // Nine sprites make one window; index 0 is its body and index 1 the first piece of its frame.
  auto frameColorOf = [&](int window) { return batch[9 * window + 1].color; };
  EXPECT_EQ(frameColorOf(0), 0xBFFFFFFFu);  // the latch's first value
  EXPECT_EQ(frameColorOf(1), 0xBFFFFFFFu);  // the fixed window's own latch
  EXPECT_EQ(frameColorOf(2), 0x68FFFFFFu);  // 40 + 64
  EXPECT_EQ(frameColorOf(3), 0x6CFFFFFFu);  // 44 + 64
  EXPECT_EQ(frameColorOf(4), 0x68FFFFFFu);  // the fixed latch: 40 + 64
  // Only the frame pulses.
  for (int window = 0; window < 5; ++window) EXPECT_EQ(batch[9 * window].color, kBody);
}

struct Rect {
  int x, y, w, h;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle the window's pieces cover.
Rect Bounds(const std::vector<QueuedSprite>& sprites) {
  // The start values lie far outside the screen so that the first sprite replaces them. An empty
  // batch would yield a negative size, so the caller checks for that case first.
  int left = 99999, top = 99999, right = -99999, bottom = -99999;
  for (const QueuedSprite& s : sprites) {
    left = std::min(left, s.x), top = std::min(top, s.y);
    right = std::max(right, s.x + s.w), bottom = std::max(bottom, s.y + s.h);
  }
  return {left, top, right - left, bottom - top};
}

// The draw function binds the full-size rectangle, leaving only the counter to vary between cases
// of one form.
struct AnimatedCase {
  const char* what;
  std::function<void(CMenuZoDX&, int)> draw;
  int counter;
  Rect expected;  // w 0: nothing drawn
};

// Sizes are the whole times counter / 8. The first form keeps its top-left corner; the centred one
// keeps its middle: at 4 it is 624 x 72, so x is 16 + (1248 - 624) / 2 = 328 and y is 576 + 36 =
// 612. The bar and the fixed marker change only in height, about their middle: 88 becomes 44 and y
// moves from 218 to 240.
TEST_F(MenuWindowTest, AnimatedFormsGrowWithTheirCounter) {
  const auto grow = [](CMenuZoDX& v, int c) { v.DrawWindowGrow(304, 0, 880, 80, c); };
  const auto centre = [](CMenuZoDX& v, int c) { v.DrawWindowGrowCentre(16, 576, 1248, 144, c); };
  const auto openV = [](CMenuZoDX& v, int c) { v.DrawWindowOpenV(24, 10, 158, 20, c); };
  const auto fixed = [](CMenuZoDX& v, int c) { v.DrawFixedWindowAnimated(28, 218, 158, 88, c); };
  const AnimatedCase cases[] = {
      {"grow, closed", grow, 0, {0, 0, 0, 0}},
      {"grow, below zero", grow, -3, {0, 0, 0, 0}},
      {"grow, half", grow, 4, {304, 0, 440, 40}},
      {"grow, whole", grow, 8, {304, 0, 880, 80}},
      {"centre, closed", centre, 0, {0, 0, 0, 0}},
      {"centre, half: centred on the whole", centre, 4, {328, 612, 624, 72}},
      {"centre, one step", centre, 1, {562, 639, 156, 18}},
      {"centre, whole", centre, 8, {16, 576, 1248, 144}},
      {"bar, half", openV, 4, {24, 15, 158, 10}},
      {"bar, whole", openV, 8, {24, 10, 158, 20}},
      {"fixed marker, closed", fixed, 0, {0, 0, 0, 0}},
      {"fixed marker, half", fixed, 4, {28, 240, 158, 44}},
      {"fixed marker, whole", fixed, 8, {28, 218, 158, 88}},
  };
  for (const AnimatedCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBatch();
    CMenuZoDX view = View();
    c.draw(view, c.counter);
    const std::vector<QueuedSprite> batch = Batch();
    if (c.expected.w == 0) {
      EXPECT_TRUE(batch.empty());
    } else {
      EXPECT_EQ(Bounds(batch), c.expected);
    }
  }
}

TEST_F(MenuWindowTest, WindowSmallerThanItsFrameDrawsNoBodyAndNoMirroredPiece) {
  // A cursor bar 20 high on its first opening frame is 2 high: less than its two edges.
  View().DrawWindowOpenV(855, 500, 190, 20, 1);
  const std::vector<QueuedSprite> batch = Batch();
  ASSERT_EQ(batch.size(), 6u);  // four corners, top and bottom edges
  for (const QueuedSprite& s : batch) {
    EXPECT_NE(s.color, kBody) << s;
    // A negative size would draw the piece mirrored.
    EXPECT_GE(s.w, 0) << s;
    EXPECT_GE(s.h, 0) << s;
  }
  ClearBatch();
  // 6 - 8 = -2 in both directions, so the top and bottom edges go as well.
  View().DrawSkinnedWindow(100, 100, 6, 6);  // too small both ways: the corners only
  EXPECT_EQ(Batch().size(), 4u);
}

}  // namespace
}  // namespace menu_test
