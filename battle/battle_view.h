// CObjectZoDXBtl: the battle set-up, the sequencer that runs rounds turn by turn, and the
// writer of enemy actions. Built on the stack each battle frame; it keeps nothing.
#pragma once

#include "battle/battle_draws.h"
#include "world/records.h"

class CObjectZoDXBtl {
 public:
  explicit CObjectZoDXBtl(const Records& records)
      : CObjectZoDXBtl(records.system, records.mapScene, records.battleScene) {}
  CObjectZoDXBtl(System& system, MapSceneEntity& mapScene, BattleSceneEntity& battleScene)
      : system_(system), mapScene_(mapScene), battleScene_(battleScene) {}
  virtual ~CObjectZoDXBtl() = default;
  CObjectZoDXBtl(const CObjectZoDXBtl&) = delete;
  CObjectZoDXBtl& operator=(const CObjectZoDXBtl&) = delete;

  // Once per battle, on its opening frame: the troop, the battler rows, the positions.
  void SetupBattle();
  void SetupBattle(BattleDraws& draws);

  // One frame of the round: set-up, turn preparation, cells, phase timer, turn advance, masks.
  void UpdateBattle();
  void UpdateBattle(BattleDraws& draws);

  // Writes action slot t of enemy slot e from an action table entry.
  void SetEnemyAction(int e, int t, int type, int id, int side);

 private:
  [[maybe_unused]] System& system_;
  MapSceneEntity& mapScene_;
  BattleSceneEntity& battleScene_;
};
