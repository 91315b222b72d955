// The battle record. (Its fields arrive with the battle rules.)
#pragma once

class BattleSceneEntity {
 public:
  BattleSceneEntity() { Reset(); }
  virtual ~BattleSceneEntity() = default;
  BattleSceneEntity(const BattleSceneEntity&) = delete;
  BattleSceneEntity& operator=(const BattleSceneEntity&) = delete;

  void Reset() {}
};
