// The input words every screen reads, condensed once a frame from the keyboard and pad.
#pragma once

#include <cstdint>

// Held direction bits.
inline constexpr uint32_t DIR_UP = 1;
inline constexpr uint32_t DIR_DOWN = 2;
inline constexpr uint32_t DIR_LEFT = 4;
inline constexpr uint32_t DIR_RIGHT = 8;

// Held button bits.
inline constexpr uint32_t BTN_CONFIRM = 1;  // Z
inline constexpr uint32_t BTN_CANCEL = 2;   // X
inline constexpr uint32_t BTN_MENU = 4;     // A: opens the field menu
inline constexpr uint32_t BTN_PAGE = 8;     // S: with left or right pages lists

enum InputMode : int {
  INPUT_KEYBOARD = 0,
  INPUT_KEYBOARD_PAD = 1,
};

struct InputState {
  uint32_t dirHeld = 0;
  uint32_t dirLatch = 0;     // left or right already acted upon (field menu)
  uint32_t buttonsHeld = 0;
  uint32_t buttonLatch = 0;  // bit 0: the current confirm press was already consumed
  int inputMode = INPUT_KEYBOARD;
  int padInputSetting = 0;   // 1 when "Game.ini" byte 17 is 1
  // [0..3]: pad button of confirm, cancel, menu and page as a shift of 0x1000
  // (0 A, 1 B, 2 X, 3 Y; 4 and above: no button); [4..9] are kept for "Game.ini" only.
  uint8_t padButtonMap[10] = {};
  uint8_t* padButtonMapPtr = nullptr;
};
