/*
 * Spreads a battle amount slightly around its value; 100, for example, comes back as 99 to 102.
 */
#include "battle/action_draws.h"

#include "battle/safe_amounts.h"

int VaryAmount(BattleDraws& draws, int64_t e) {
  if (e < 1) return ClampToInt(e);
  const int amount = ClampToInt(e);
  const int64_t varied =
      static_cast<int64_t>(amount) + draws.Uniform(0, amount - 1) / 32 - amount / 64;
  return ClampToInt(varied);
}
