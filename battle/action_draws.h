// The draws of battle actions: the percent roll and the spread of amounts.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/battle_draws.h"

// One roll of the percent dice, 0..99.
inline int RollPercent(BattleDraws& draws) { return draws.Uniform(0, 99); }

// The spread of damage, healing and stat changes: e + Uniform(0, e - 1) / 32 - e / 64, with e
// held to the int range. An amount below 1 comes back as it is, without a draw.
int VaryAmount(BattleDraws& draws, int64_t e);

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
