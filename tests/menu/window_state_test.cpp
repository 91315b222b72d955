// The window life cycle, the cursor key repeat and the blinkAlpha pulse, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "menu/window_state.h"
#include "world/menu_state.h"

namespace {

struct LifecycleCase {
  const char* what;
  int state;    // WIN_OPENING or WIN_CLOSING
  int counter;  // at the start
  int frames;
  int expectedState;
  int expectedCounter;
};

// The counter runs from 0 to 8 and back, and the state changes one frame after the counter reaches
// its end. Opening from 0 takes eight steps to grow and a ninth to become WIN_OPEN; closing from a
// counter of 3 takes three steps to reach 0 and ends on the fourth.
TEST(WindowStateTest, OpensInNineFramesAndClosesInNine) {
  const LifecycleCase cases[] = {
      {"opening, frame 1", WIN_OPENING, 0, 1, WIN_OPENING, 1},
      {"opening, frame 8: grown whole", WIN_OPENING, 0, 8, WIN_OPENING, 8},
      {"opening, frame 9: open", WIN_OPENING, 0, 9, WIN_OPEN, 8},
      {"closing, frame 1", WIN_CLOSING, 8, 1, WIN_CLOSING, 7},
      {"closing, frame 8: shrunk away", WIN_CLOSING, 8, 8, WIN_CLOSING, 0},
      {"closing, frame 9: closed", WIN_CLOSING, 8, 9, WIN_CLOSED_HOLD, 0},
      {"closing half grown, frame 4", WIN_CLOSING, 3, 4, WIN_CLOSED_HOLD, 0},
  };
  for (const LifecycleCase& c : cases) {
    SCOPED_TRACE(c.what);
    int state = c.state, counter = c.counter;
    for (int frame = 0; frame < c.frames; ++frame) {
      // A step may change the state, so it is tested again in every frame; once it is neither
      // opening nor closing, further frames do nothing.
      if (state == WIN_OPENING) StepWindowOpening(state, counter);
      if (state == WIN_CLOSING) StepWindowClosing(state, counter);
    }
    EXPECT_EQ(state, c.expectedState);
    EXPECT_EQ(counter, c.expectedCounter);
  }
}

// The frames (1-based) on which the cursor moves while the axis is held for `frames`.
std::vector<int> MovingFrames(int& counter, bool& fast, int delay, int frames) {
  std::vector<int> moves;
  for (int frame = 1; frame <= frames; ++frame) {
    // counter and fast belong to the caller, so a later call carries on from where this hold
    // stopped.
    if (StepKeyRepeat(counter, fast, true, delay)) moves.push_back(frame);
  }
  return moves;
}

struct RepeatCase {
  const char* what;
  int delay;
  int startCounter;  // the delay after a release; 0 after MenuState is cleared
  std::vector<int> expected;
};

// A counter that starts at the delay moves on the first held frame; one that starts at 0 has the
// whole delay to wait, 48 frames in the field. After that, moves come every 3 frames in the field
// and every 4 in battle.
TEST(KeyRepeatTest, HeldDirectionMovesAtOnceThenAfterTheDelayThenFast) {
  const RepeatCase cases[] = {
      {"field", kRepeatDelayField, kRepeatDelayField, {1, 49, 52, 55, 58}},
      {"battle", kRepeatDelayBattle, kRepeatDelayBattle, {1, 57, 61, 65, 69}},
      {"field, counter cleared: waits for the delay", kRepeatDelayField, 0, {49, 52, 55, 58}},
      {"battle, counter cleared", kRepeatDelayBattle, 0, {57, 61, 65, 69}},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.what);
    int counter = c.startCounter;
    bool fast = false;
    EXPECT_EQ(MovingFrames(counter, fast, c.delay, c.expected.back()), c.expected);
  }
}

TEST(KeyRepeatTest, ReleaseEndsTheFastRepeatAndTheNextPressMovesAtOnce) {
  for (int delay : {kRepeatDelayField, kRepeatDelayBattle}) {
    SCOPED_TRACE(delay);
    int counter = delay;
    bool fast = false;
    MovingFrames(counter, fast, delay, delay + 10);  // into the fast repeat
    ASSERT_TRUE(fast);

    // Release puts the counter back to the delay, not to 0, which is what lets the next press move
    // on its first frame.
    EXPECT_FALSE(StepKeyRepeat(counter, fast, false, delay));
    EXPECT_EQ(counter, delay);
    EXPECT_FALSE(fast);
    // Pressed again: at once, then the whole delay again.
    EXPECT_EQ(MovingFrames(counter, fast, delay, delay + 1), (std::vector<int>{1, delay + 1}));
  }
}

TEST(BlinkAlphaTest, RunsUpAndDownBetweenZeroAnd128InStepsOfFour) {
  int alpha = 0;
  bool down = false;
  std::vector<int> values{alpha};
  // 66 calls are a full cycle of 64 plus two, so the turn at 0 is seen as well as the one at 128.
  for (int call = 0; call < 66; ++call) {
    AdvanceBlinkAlpha(alpha, down);
    values.push_back(alpha);
  }
  EXPECT_EQ(values[1], 4);
  EXPECT_EQ(values[32], 128);
  EXPECT_EQ(values[33], 124);
  EXPECT_EQ(values[64], 0);  // a whole cycle in 64 calls
  EXPECT_EQ(values[65], 4);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(std::abs(values[i] - values[i - 1]), 4);
}

}  // namespace
