// Keyboard and pad polling into the InputState words of System, once a frame.
#pragma once

#include <cstdint>

#include "platform/platform.h"

class System;

// The pad button that a padButtonMap entry names: 0x1000 << shift for A, B, X, Y (0..3),
// no button for 4 and above.
uint16_t PadButtonForShift(uint8_t shift);

class CXi {
 public:
  CXi();
  virtual ~CXi() = default;
  CXi(const CXi&) = delete;
  CXi& operator=(const CXi&) = delete;

  // Reads every key into keyState and rebuilds dirHeld and buttonsHeld (with pad 0 in
  // keyboard-and-pad mode).
  void Update();
  // Reads every pad still connected into its state (the options page assigns buttons with it).
  void PollPads();

  struct Pad {
    platform::PadState state;
    int connected = 1;  // cleared for the rest of the run once the pad reports not connected
  };
  System* system = nullptr;
  Pad pads[4];

 private:
  // Reads pad `index` if it is still connected; false when it is not (now or before).
  bool ReadPad(int index);
};
