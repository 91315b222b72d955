// The particle state of the action effects: four emitters with their trails and four
// reflect sparks. Zeroed with the rest of the battle record.
#pragma once

inline constexpr int kEffectEmitters = 4;
inline constexpr int kEffectTrailPoints = 96;
inline constexpr int kEffectSparks = 4;

struct BattleEffectState {
  int roll[kEffectEmitters] = {};
  int yaw[kEffectEmitters] = {};
  int pitch[kEffectEmitters] = {};
  int spinZ[kEffectEmitters] = {};
  int spinY[kEffectEmitters] = {};
  int spinX[kEffectEmitters] = {};
  int orbitStep = 0;
  int trailX[kEffectEmitters][kEffectTrailPoints] = {};
  int trailY[kEffectEmitters][kEffectTrailPoints] = {};
  int trailZ[kEffectEmitters][kEffectTrailPoints] = {};
  int originY = 0;
  int originX = 0;
  int sparkSpinZ[kEffectSparks] = {};
  int sparkSpinY[kEffectSparks] = {};
  int sparkSpinX[kEffectSparks] = {};
  int sparkX[kEffectSparks] = {};
  int sparkY[kEffectSparks] = {};
  int sparkZ[kEffectSparks] = {};
};
