/*
 * Resets the whole battle record by copying a constant cleared one, then restores its colours.
 */
#include "world/battle_record/battle_scene_entity.h"

void BattleSceneEntity::Reset() {
  static const BattleSceneFields kCleared{};
  *GetInts() = kCleared;
  cursorColour = kCursorColourAtReset;
  for (PartyBattler& row : party) row.tint = kOpaqueWhite;
  for (EnemyBattler& row : enemies) row.tint = kOpaqueWhite;
}
