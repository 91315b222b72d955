/*
 * Decides whether a turn is running and whether its actor acts in it, reading the battle and scene
 * state without changing either; ActorActs asks TurnInProgress first and only then looks up the
 * actor.
 */
#include "battle/battler_state.h"

#include "world/scene_state.h"

namespace {

// Returns -1 for a position outside the order or an entry that is no battler, so a result of 0 or
// more can index the rows. It reads turnPositionCopy, which TurnInProgress does not check.
int CurrentActor(const BattleSceneEntity& battle) {
  const int position = battle.turnPositionCopy;
  if (position < 0 || position >= kBattlerCount) return -1;
  const int actor = battle.turnOrder[position].battler;
  return actor >= 0 && actor < kBattlerCount ? actor : -1;
}

}  // namespace

bool TurnInProgress(const BattleSceneEntity& battle, const SceneState& scene) {
  return scene.roundRunning == 1 && battle.roundOver == 0 && battle.battleOverTimer == 0 &&
         battle.turnPosition >= 0 && battle.turnPosition < kBattlerCount;
}

bool ActorActs(const BattleSceneEntity& battle, const SceneState& scene) {
  if (!TurnInProgress(battle, scene)) return false;
  const int actor = CurrentActor(battle);
  if (actor < 0) return false;
  if (IsEnemyBattler(actor)) return EnemyAbleToAct(battle.enemies[EnemySlotOfBattler(actor)]);
  const PartyBattler& row = battle.party[actor];
  if (PartyAbleToAct(row)) return true;
  // The member who has just got away walks off for the rest of its turn.
  const bool walkingOff = scene.commands[actor] == CMD_ESCAPE && battle.escapeRolled == 1 &&
                          row.escaped == 1 && row.knockedOut == 0 && row.absent == 0 &&
                          row.stone == 0 && row.sleep == 0 && row.paralysis == 0;
  return walkingOff;
}
