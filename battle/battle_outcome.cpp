/*
 * Walks the party rows of a boss battle, stops at the first member still in the fight, and
 * otherwise sets specialBattleLost if at least one escaped.
 */
#include "battle/battle_outcome.h"

#include "world/battle_record/battle_scene_entity.h"
#include "world/scene_state.h"

void KeepBossEscapeUnwon(const BattleSceneEntity& battle, SceneState& scene) {
  if (!IsBossTroop(scene.troopId)) return;
  bool someoneEscaped = false;
  for (const PartyBattler& row : battle.party) {
    const bool out = row.knockedOut || row.stone || row.escaped || row.absent;
    if (!out) return;
    someoneEscaped = someoneEscaped || row.escaped;
  }
  if (someoneEscaped) scene.specialBattleLost = 1;
}
