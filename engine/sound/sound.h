// Sound effects and streamed music. (First cut: the shell's calls; the sound code follows.)
#pragma once

class System;

class CXa2 {
 public:
  CXa2() = default;
  virtual ~CXa2() = default;
  CXa2(const CXa2&) = delete;
  CXa2& operator=(const CXa2&) = delete;

  System* system = nullptr;
};
