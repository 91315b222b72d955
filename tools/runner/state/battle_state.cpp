// battle: the battle now fought (null outside GS_BATTLE): its troop, whether it was a random
// encounter, the round, the phase and the actor of the turn, the rows and how it ended.
#include <string>

#include "battle/battle_frame_state.h"
#include "battle/battler_state.h"
#include "game/game.h"
#include "tools/runner/state_json.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"

namespace {

// Party and enemy rows are different types, so this is a template that needs only these six field
// names in both. The callers add the flags that belong to one side.
template <class Row>
json::Object Statuses(const Row& row) {
  return json::Object()
      .Add("poison", row.poison)
      .Add("paralysis", row.paralysis)
      .Add("sleep", row.sleep)
      .Add("confusion", row.confusion)
      .Add("stone", row.stone)
      .Add("silence", row.silence);
}

// "won", "lost" or "escaped" once one side is out of the fight; null while both fight on.
std::string Result(const BattleSceneEntity& battle) {
  // Starts true and is cleared by the first row that can still be targeted; enemiesOut below works
  // the same way with EnemyAble.
  bool partyOut = true;
  bool someoneEscaped = false;
  for (const PartyBattler& row : battle.party) {
    partyOut = partyOut && !PartyTargetable(row);
    someoneEscaped = someoneEscaped || row.escaped;
  }
  bool enemiesOut = true;
  for (const EnemyBattler& row : battle.enemies) enemiesOut = enemiesOut && !EnemyAble(row);
  // The party is tested first, so if both sides are out the result is not "won". With no member
  // targetable, one escaped row is enough for "escaped", even if the others were knocked out. The
  // quotes are part of the text because AddRaw takes finished JSON, which lets null go out
  // unquoted.
  if (partyOut) return someoneEscaped ? "\"escaped\"" : "\"lost\"";
  if (enemiesOut) return "\"won\"";
  return "null";
}

void WriteBattleState(const StateContext& context, json::Object& state) {
  const MapSceneEntity& world = *context.game.mapScene;
  const SceneState& scene = world.scene;
  if (scene.gameState != GS_BATTLE) {
    // The key is still written outside a battle, so a reader finds null and not a missing key.
    state.AddRaw("battle", "null");
    return;
  }
  const BattleSceneEntity& battle = *context.game.battleScene;
  const int troop = scene.troopId;
  // Guards the index into scene.troops below. With a troop outside 0 to kTroopCount - 1 the
  // enemies are still listed, each with id 0.
  const bool troopKnown = troop >= 0 && troop < kTroopCount;

  json::Array party;
  for (const PartyBattler& row : battle.party) {
    json::Object status = Statuses(row);
    status.Add("knockedOut", row.knockedOut).Add("escaped", row.escaped).Add("absent", row.absent);
    party.Add(json::Object().Add("hp", row.hp).Add("status", status).Add("row", row.backRow));
  }
  json::Array enemies;
  // Counted by index because battler e takes its id from column e of the troop's row.
  for (int e = 0; e < kEnemyBattlers; ++e) {
    const EnemyBattler& row = battle.enemies[e];
    json::Object status = Statuses(row);
    status.Add("defeated", row.defeated).Add("fled", row.fled).Add("absent", row.absent);
    enemies.Add(json::Object()
                    .Add("id", troopKnown ? scene.troops[troop][e] : 0)
                    .Add("hp", row.hp)
                    .Add("status", status));
  }
  state.Add("battle", json::Object()
                          .Add("troop", troop)
                          .Add("random", scene.randomBattle == 1)
                          .Add("round", context.game.frame.battle.round)
                          .Add("phase", battle.phase)
                          .Add("actor", battle.actor)
                          .Add("party", party)
                          .Add("enemies", enemies)
                          .AddRaw("result", Result(battle)));
}

const bool kRegistered = RegisterStateGroup(40, "battle", &WriteBattleState);

}  // namespace
