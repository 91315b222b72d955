// Where the battle rules take their random numbers from: one engine per decision in play,
// a scripted source in tests.
#pragma once

#include <optional>

#include "engine/random/random.h"

class BattleDraws {
 public:
  virtual ~BattleDraws() = default;
  // A uniform int in the closed range [lo, hi]; callers never ask for an empty range.
  virtual int Uniform(int lo, int hi) = 0;
};

// Draws from one engine made by CreateRandomEngine on the first draw, so a frame in which
// nothing is decided makes none.
class FirstDrawEngineDraws final : public BattleDraws {
 public:
  int Uniform(int lo, int hi) override {
    if (!engine_) engine_.emplace(CreateRandomEngine());
    return RandomInt(*engine_, lo, hi);
  }

 private:
  std::optional<RandomEngine> engine_;
};

// A uniform pick from the first count entries of list; -1 (and no draw) when count is 0.
inline int PickFrom(BattleDraws& draws, const int* list, int count) {
  if (count <= 0) return -1;
  return list[draws.Uniform(0, count - 1)];
}
