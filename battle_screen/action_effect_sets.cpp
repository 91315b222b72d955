// The parameter sets of the table rows and of the actions without a row.
#include "battle_screen/action_effect_table.h"
#include "engine/graphics/sprite_params.h"

// Flattens a row into plain numbers for one frame. Only the scales depend on sizeStep; the flip
// may depend on who acts.
EffectParams EffectParamsOf(const EffectTableRow& row, int sizeStep, bool enemyActs) {
  EffectParams p{};
  p.emitters = row.emitters;
  p.trailLength = row.trailLength;
  p.orbit = row.motion == EffectMotion::kOrbit ? 1 : 0;
  // A projectile is the only motion that does not spin, and kOrbit the only one that orbits.
  p.spin = row.motion == EffectMotion::kProjectile ? 0 : 1;
  p.radius = row.radius;
  p.headY = row.headY;
  p.driftX = row.driftX;
  p.driftY = row.driftY;
  p.cellX = row.cellX;
  p.cellY = row.cellY;
  p.scaleX4 = row.scaleX.At(sizeStep);
  p.scaleY4 = row.scaleY.At(sizeStep);
  // Some projectiles are drawn facing the way they fly: mirrored when an enemy throws them.
  p.flip = row.flipWhenEnemyActs ? (enemyActs ? FLIP_H : FLIP_NONE) : row.flip;
  p.noTilt = row.noTilt ? 1 : 0;
  p.sideAim = row.sideAim ? 1 : 0;
  p.wobble = row.wobble ? 1 : 0;
  p.blendMode = row.blendMode;
  p.rule = AngleRules()[row.rule];
  return p;
}

// With zero emitters the angle rule turns nothing, and the blend goes back to normal.
EffectParams NoEffectParams() {
  EffectParams p{};
  p.blendMode = BLEND_NORMAL;
  return p;
}

// One fixed set serves every item, whatever its effect: four orbiting, spinning emitters with a
// trail of 15.
EffectParams ItemEffectParams() {
  EffectParams p{};
  p.emitters = 4;
  p.trailLength = 15;
  p.orbit = 1;
  p.spin = 1;
  p.radius = 72;
  p.cellX = 6;
  p.cellY = 0;
  p.scaleX4 = 3;
  p.scaleY4 = 3;
  p.blendMode = BLEND_NORMAL;
  p.rule = AngleRules()[1];
  return p;
}

// Used for a spell id and phase without a row. It leaves the blend as the previous action set it.
EffectParams DefaultEffectParams() {
  EffectParams p{};
  p.emitters = 4;
  p.trailLength = 96;
  p.spin = 1;
  p.radius = 144;
  p.headY = 48;
  p.scaleX4 = 4;
  p.scaleY4 = 4;
  p.blendMode = kBlendUnchanged;
  p.rule = AngleRules()[0];
  return p;
}
