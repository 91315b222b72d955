// The damage applier: turns the result registers the action executor left into hit points,
// with the elements, guard and back row, the ailments and instant death, and reflection.
// Built on the stack each battle frame; it owns nothing.
#pragma once

#include "world/records.h"

class BattleDraws;
class BattleSceneEntity;
class MapSceneEntity;

class CObjectZoDXBtl21 {
 public:
  // Without a random source each call draws from a fresh engine (tests hand in a script).
  explicit CObjectZoDXBtl21(const Records& records, BattleDraws* random = nullptr);
  virtual ~CObjectZoDXBtl21() = default;
  CObjectZoDXBtl21(const CObjectZoDXBtl21&) = delete;
  CObjectZoDXBtl21& operator=(const CObjectZoDXBtl21&) = delete;

  // Applies the action of the turn on the frame it lands: frame 1 of phase 5 for an attack,
  // frame 1 of phase 0 for magic and items.
  void ApplyDamage();

 private:
  MapSceneEntity& mapScene_;
  BattleSceneEntity& battle_;
  BattleDraws* random_;
};
