// CObjectZoDXBtl: the battle set-up, the sequencer that runs rounds turn by turn, and the
// writer of enemy actions. Built on the stack each battle frame; it keeps nothing.
#pragma once

#include "battle/battle_draws.h"
#include "battle/battle_frame_state.h"
#include "world/records.h"

class CObjectZoDXBtl {
 public:
  CObjectZoDXBtl(const Records& records, BattleFrameState& frameState)
      : CObjectZoDXBtl(records.system, records.mapScene, records.battleScene, frameState) {}
  CObjectZoDXBtl(System& system, MapSceneEntity& mapScene, BattleSceneEntity& battleScene,
                 BattleFrameState& frameState)
      : system_(system), mapScene_(mapScene), battleScene_(battleScene), frameState_(frameState) {}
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
  BattleFrameState& frameState_;
};
