// What the action effects keep from one frame to the next outside the battle record: the
// particles' colours and blend, the projectile's flight and the size counter. The battle
// record's reset leaves it alone; each value is set again where a turn or a flight restarts.
// Owned by the Game; tests set it directly.
#pragma once

#include <cstdint>

inline constexpr uint32_t kEffectColourAtRestart = 0x7EFFFFFF;

struct EffectFrameState {
  uint32_t effectColour = kEffectColourAtRestart;  // ARGB of the particles
  uint32_t sparkColour = kEffectColourAtRestart;   // ARGB of the reflect sparks
  int effectBlend = 0;                             // SpriteBlend of the particles
  double projectileX = 0.0, projectileY = 0.0;     // flight position of a projectile
  int wobbleTime = 0;                              // frames of the projectile's wobble
  int sizeStep = 0;                                // size counter of some techniques
};
