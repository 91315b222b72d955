// The music decoder: fills music chunks from a slot, jumping back to the loop start at
// the loop end. Built on the stack; owns nothing.
#pragma once

#include <cstdint>

class System;

class COggVStm {
 public:
  explicit COggVStm(System* system) : system_(system) {}
  virtual ~COggVStm() = default;

  // Fills `bytes` bytes of `buffer` from slot n: the track up to the loop end, then from
  // the loop start on, as often as the chunk needs. Whatever cannot be decoded (a closed
  // slot, a read error, a track with nothing left) is silence. Always true.
  bool Decode(int bytes, int n, uint8_t* buffer);

 private:
  System* system_;
};
