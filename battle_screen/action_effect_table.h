// The effect of every spell and technique by magic id, and the sets of items, of actions that
// show nothing and of ids without a row.
#pragma once

#include <span>

#include "battle_screen/effect_params.h"

enum class EffectMotion : uint8_t { kOrbit, kSpin, kProjectile };

// Id 75 changes its set at phase 5; every other row holds for the whole turn.
enum class EffectStage : uint8_t { kWholeTurn, kUpToPhase4, kFromPhase5 };

// A scale written "12 − s" shrinks and "6 + s" grows with the size counter s.
struct EffectScale {
  int base = 0;
  int perStep = 0;  // -1, 0 or +1 per step of the size counter
  constexpr int At(int sizeStep) const { return base + perStep * sizeStep; }
  friend constexpr bool operator==(const EffectScale&, const EffectScale&) = default;
};

struct EffectTableRow {
  int id = 0;
  EffectStage stage = EffectStage::kWholeTurn;
  int emitters = 0;
  int trailLength = 0;
  EffectMotion motion = EffectMotion::kSpin;
  int radius = 0, headY = 0;  // "-" reads as 0
  int driftX = 0, driftY = 0;
  int cellX = 0, cellY = 0;
  EffectScale scaleX, scaleY;
  int rule = 0;  // R number
  // The "other" column.
  int flip = 0;
  bool flipWhenEnemyActs = false;
  bool noTilt = false, sideAim = false, wobble = false, sizeCounter = false, twoStages = false;
  int blendMode = 0;  // kBlendUnchanged never appears in a row
};

inline constexpr int kEffectTableRowCount = 112;
inline constexpr int kEffectTableLastId = 118;

std::span<const EffectTableRow> EffectTableRows();
std::span<const AngleRule> AngleRules();  // R0 .. R34 by number

// The row of magic id at this phase, or null for an id without a row.
const EffectTableRow* FindEffectRow(int magicId, int phase);

// The set of a row; sizeStep feeds the shrinking and growing scales.
EffectParams EffectParamsOf(const EffectTableRow& row, int sizeStep, bool enemyActs);

// The sets that have no row.
EffectParams NoEffectParams();  // nothing is drawn; the blend goes back to normal
EffectParams ItemEffectParams();
EffectParams DefaultEffectParams();  // ids without a row; leaves the blend as it was
