// The draws of battle actions: the percent roll and the spread of amounts.
#pragma once

#include <cstdint>

#include "battle/battle_draws.h"

// One roll of the percent dice, 0..99.
inline int RollPercent(BattleDraws& draws) { return draws.Uniform(0, 99); }

// The spread of damage, healing and stat changes: e + Uniform(0, e - 1) / 32 - e / 64, with e
// held to the int range. An amount below 1 comes back as it is, without a draw.
int VaryAmount(BattleDraws& draws, int64_t e);

