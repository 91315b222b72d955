// The life of a window as every screen runs it (the states are WindowState, world/menu_state.h),
// the cursor key repeat and the pulse of blinkAlpha.
#pragma once

// The animation counter of a window runs 0..8: 0 shows nothing, 8 the whole window.
inline constexpr int kWindowCounterFull = 8;

// One frame of a window in WIN_OPENING: the counter rises by 1; the frame after it has
// reached 8 the window turns WIN_OPEN (9 frames from the opening).
void StepWindowOpening(int& state, int& counter);
// One frame of a window in WIN_CLOSING: the counter falls by 1; the frame after it has
// reached 0 the window turns WIN_CLOSED_HOLD (9 frames from the closing of a full window).
void StepWindowClosing(int& state, int& counter);

// One frame of the key repeat of a cursor on one axis, with the cursor's repeatCounter,
// its fast flag and the screen's delay (kRepeatDelayField or kRepeatDelayBattle). True when
// the cursor moves one step this frame (the screen decides which way): at once on a press,
// again after `delay` frames, then every 3 (field) or 4 (battle) frames while held.
bool StepKeyRepeat(int& counter, bool& fastRepeat, bool axisHeld, int delay);

// One step of the triangle wave 0, 4, ..., 128, 124, ..., 0, 4, ... (64 calls a cycle), with
// the calling screen's own direction flag.
void AdvanceBlinkAlpha(int& blinkAlpha, bool& pulseDown);
