// Who can be targeted and who can act, in the words every battle view uses.
#pragma once

#include "world/battle_record/battle_scene_entity.h"

struct SceneState;

// A party member can be targeted unless knocked out, escaped, stoned or absent.
inline bool PartyTargetable(const PartyBattler& row) {
  return row.knockedOut == 0 && row.escaped == 0 && row.stone == 0 && row.absent == 0;
}
// ... and acts when, in addition, neither asleep nor paralysed.
inline bool PartyAbleToAct(const PartyBattler& row) {
  return PartyTargetable(row) && row.sleep == 0 && row.paralysis == 0;
}
// An enemy is able (can be targeted, gets actions) unless defeated, stoned, fled or absent.
inline bool EnemyAble(const EnemyBattler& row) {
  return row.defeated == 0 && row.stone == 0 && row.fled == 0 && row.absent == 0;
}
inline bool EnemyAbleToAct(const EnemyBattler& row) {
  return EnemyAble(row) && row.sleep == 0 && row.paralysis == 0;
}

// A round's turn is being played: the round runs, is not over, the battle is not decided and
// the turn position lies inside the order.
bool TurnInProgress(const BattleSceneEntity& battle, const SceneState& scene);

// The current actor really acts this turn: a turn is in progress and the actor is able to act.
// A member whose escape walk has begun this turn still acts (it walks off). Every block of
// the executor and every roll of a turn is gated on this.
bool ActorActs(const BattleSceneEntity& battle, const SceneState& scene);
