// The keyboard as the game polls it: a key counts while it is down, and a press that was
// released before the next poll still counts once, so a tap shorter than a frame is seen.
#pragma once

#include <array>

namespace platform {

class KeyLatch {
 public:
  void Press(int virtualKey) {
    if (!Valid(virtualKey)) return;
    down_[virtualKey] = true;
    pressed_[virtualKey] = true;
  }
  void Release(int virtualKey) {
    if (Valid(virtualKey)) down_[virtualKey] = false;
  }
  // Down now, or pressed since the last poll of this key.
  bool Poll(int virtualKey) {
    if (!Valid(virtualKey)) return false;
    const bool seen = down_[virtualKey] || pressed_[virtualKey];
    pressed_[virtualKey] = false;
    return seen;
  }
  // The window lost the focus: nothing typed elsewhere counts.
  void Clear() {
    down_.fill(false);
    pressed_.fill(false);
  }

 private:
  static bool Valid(int virtualKey) { return virtualKey >= 0 && virtualKey < 256; }
  std::array<bool, 256> down_{};
  std::array<bool, 256> pressed_{};
};

}  // namespace platform
