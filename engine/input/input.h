// Keyboard and pad polling into the InputState words of System.
#pragma once

#include "platform/platform.h"

class System;

class CXi {
 public:
  CXi();
  virtual ~CXi() = default;
  CXi(const CXi&) = delete;
  CXi& operator=(const CXi&) = delete;

  void Update();
  void PollPads();

  struct Pad {
    platform::PadState state;
    int connected = 1;
  };
  System* system = nullptr;
  Pad pads[4];
};
