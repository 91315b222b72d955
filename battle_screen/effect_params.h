// The parameter set of the action effect shown this frame, and the angle rules that turn
// its emitters.
#pragma once

#include <cstdint>

#include "world/battle_record/battle_effect_state.h"  // kEffectEmitters, kEffectTrailPoints, kEffectSparks

// What an angle rule does to one angle of an emitter each frame.
enum class AngleOp : uint8_t { kKeep, kAdd, kSet };

struct AngleStep {
  AngleOp op = AngleOp::kKeep;
  int value = 0;

  constexpr int Apply(int angle) const {
    switch (op) {
      case AngleOp::kAdd: return angle + value;
      case AngleOp::kSet: return value;
      case AngleOp::kKeep: break;
    }
    return angle;
  }
  friend constexpr bool operator==(const AngleStep&, const AngleStep&) = default;
};

// Per frame, for the active emitters. An emitter's roll is never changed by a rule.
struct AngleRule {
  AngleStep yaw, pitch, spinZ, spinY, spinX;
  friend constexpr bool operator==(const AngleRule&, const AngleRule&) = default;
};

inline constexpr int kAngleRuleCount = 35;  // R0 .. R34

// effectBlend is left as the previous action set it.
inline constexpr int kBlendUnchanged = -1;

struct EffectParams {
  int emitters = 0;     // 0..4; 0 shows nothing
  int trailLength = 0;  // points per emitter, up to 96
  int orbit = 0;        // 1: orbit motion
  int spin = 0;         // 1: the head is turned by the emitter angles (spin motion without orbit)
  int radius = 0;       // originX at a restart
  int headY = 0;        // head y of the spin motion
  int driftX = 0, driftY = 0;
  int cellX = 0, cellY = 0;      // particle cell of the effect texture, in 32-texel units
  int scaleX4 = 0, scaleY4 = 0;  // particle scale in quarters
  int flip = 0;                  // SpriteFlip of the particles
  int noTilt = 0;                // the pitch turn is skipped
  int sideAim = 0;               // the projectile flies sideways; single-target sets draw at the target
  int wobble = 0;                // the projectile swings up and down
  int blendMode = 0;             // 0, 1 or kBlendUnchanged
  AngleRule rule{};
};
