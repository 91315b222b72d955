/*
 * Steps the counters behind window animation, cursor repeat and blinking, one frame per call; all
 * state belongs to the caller.
 */
#include "menu/window_state.h"

#include "world/menu_state.h"

namespace {

constexpr int kBlinkTop = 128;
constexpr int kBlinkStep = 4;

}  // namespace

void StepWindowOpening(int& state, int& counter) {
  if (counter > kWindowCounterFull - 1) {
    counter = kWindowCounterFull;
    state = WIN_OPEN;
  } else {
    ++counter;
  }
}

void StepWindowClosing(int& state, int& counter) {
  if (counter < 1) {
    state = WIN_CLOSED_HOLD;
  } else {
    --counter;
  }
}

bool StepKeyRepeat(int& counter, bool& fastRepeat, bool axisHeld, int delay) {
  // A full counter means both "at rest" and "repeat due". The frame that moves also counts,
  // leaving 1 or the fast step.
  const bool moves = axisHeld && counter == delay;
  if (moves) counter = 0;
  if (!axisHeld) {
    // Released: the next press moves at once.
    counter = delay;
    fastRepeat = false;
  } else if (counter < delay) {
    counter += fastRepeat ? kRepeatFastStep : 1;
    if (counter >= delay) {
      counter = delay;
      fastRepeat = true;
    }
  }
  return moves;
}

void AdvanceBlinkAlpha(int& blinkAlpha, bool& pulseDown) {
  // The turn comes before the step, so multiples of 4 stay within 0..128.
  if (blinkAlpha >= kBlinkTop) {
    pulseDown = true;
  } else if (blinkAlpha <= 0) {
    pulseDown = false;
  }
  blinkAlpha += pulseDown ? -kBlinkStep : kBlinkStep;
}
