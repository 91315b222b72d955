// The action executor: what the acting battler of the turn does to its target. Physical
// attacks are rolled here; magic and items are carried out through the effect members below.
// The results are left in the battle record for the damage applier and the battle screen.
// Built on the stack each battle frame; it owns nothing.
#pragma once

#include "world/records.h"

class BattleDraws;
class BattleSceneEntity;
class CXa2;
class MapSceneEntity;
struct ActionContext;

class CObjectZoDXBtl20 {
 public:
  // With no random source each frame (and each effect member called on its own) draws
  // from a fresh engine; tests hand in a scripted source that every draw then comes from.
  explicit CObjectZoDXBtl20(const Records& records, BattleDraws* random = nullptr);
  virtual ~CObjectZoDXBtl20() = default;
  CObjectZoDXBtl20(const CObjectZoDXBtl20&) = delete;
  CObjectZoDXBtl20& operator=(const CObjectZoDXBtl20&) = delete;

  // One battle frame of the executor: the twenty action blocks in their order.
  void ExecuteAction();

  // What one magic or item does to one target (its index on its own side). The single
  // members leave a hit-point number in row 0's register of the target's side, the All
  // members in the target's own. Magic members return 0 for an effect they do not handle
  // (nothing changes then), 1 otherwise; item members always return 1.
  int ApplyItemEnemyToEnemy(int target);
  int ApplyMagicEnemyToEnemyAll(int target);
  int ApplyMagicEnemyToEnemy(int target);
  int ApplyItemEnemyToParty(int target);
  int ApplyMagicEnemyToPartyAll(int target);
  int ApplyMagicEnemyToParty(int target);
  int ApplyItemPartyToParty(int target);
  int ApplyMagicPartyToPartyAll(int target);
  int ApplyMagicPartyToParty(int target);
  int ApplyItemPartyToEnemy(int target);
  int ApplyMagicPartyToEnemyAll(int target);
  int ApplyMagicPartyToEnemy(int target);

  void PlayEffectSe();  // SE_ITEM
  void PlayHitSe();     // SE_HIT

 private:
  // Runs `work` with the frame's source, or a fresh one when none is set.
  template <class Work>
  int WithContext(Work&& work);
  void RunBlocks(ActionContext& context);

  CXa2& audio_;
  MapSceneEntity& mapScene_;
  BattleSceneEntity& battle_;
  BattleDraws* random_;
};
