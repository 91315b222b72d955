// Where the battle rules take their random numbers from: one engine per decision in play,
// a scripted source in tests.
#pragma once

#include "engine/random/random.h"

class BattleDraws {
 public:
  virtual ~BattleDraws() = default;
  // A uniform int in the closed range [lo, hi]; callers never ask for an empty range.
  virtual int Uniform(int lo, int hi) = 0;
};

// Draws from one engine made by CreateRandomEngine.
class EngineDraws final : public BattleDraws {
 public:
  EngineDraws() : engine_(CreateRandomEngine()) {}
  int Uniform(int lo, int hi) override { return RandomInt(engine_, lo, hi); }
  RandomEngine& Engine() { return engine_; }

 private:
  RandomEngine engine_;
};

// A uniform pick from the first count entries of list; -1 (and no draw) when count is 0.
inline int PickFrom(BattleDraws& draws, const int* list, int count) {
  if (count <= 0) return -1;
  return list[draws.Uniform(0, count - 1)];
}
