// What the action executor's parts share within one frame: the records, the frame's random
// source, both sides' rows, and the acting battler.
#pragma once

#include "battle/action_draws.h"
#include "battle/battler_rows.h"
#include "engine/sound/sound.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

struct ActionContext {
  // `sound` may be null: nothing is played then.
  ActionContext(MapSceneEntity& mapScene, BattleSceneEntity& battleScene, CXa2* sound,
                BattleDraws& source)
      : map(mapScene),
        scene(*mapScene.GetSceneState()),
        battle(battleScene),
        audio(sound),
        random(source),
        party(PartyRows(battleScene, scene.partyCount)),
        enemies(EnemyRows(battleScene, scene.enemyCount)) {}

  MapSceneEntity& map;
  SceneState& scene;
  BattleSceneEntity& battle;
  CXa2* audio;
  BattleDraws& random;
  SideRows<PartyBattler> party;
  SideRows<EnemyBattler> enemies;

  // The acting battler and its slot, as the sequencer named them. A member acts when
  // `actor` is one of the party rows, an enemy when it is at or above partyCount.
  bool PartyActs() const { return battle.actor >= 0 && battle.actor < scene.partyCount; }
  bool ActorValid() const {
    const int slot = PartyActs() ? battle.partySlot : battle.enemySlot;
    if (slot < 0 || slot >= kActionSlots || battle.actor < 0) return false;
    return PartyActs() ? party.Has(battle.actor)
                       : enemies.Has(battle.actorEnemy) &&
                             battle.actor == scene.partyCount + battle.actorEnemy;
  }

  void PlaySe(int n) {
    if (audio != nullptr) audio->PlaySe(n);
  }
};

// The rows of a side and the acting battler, chosen by row type.
template <class Row>
SideRows<Row> RowsOf(ActionContext& context);
template <>
inline SideRows<PartyBattler> RowsOf<PartyBattler>(ActionContext& context) {
  return context.party;
}
template <>
inline SideRows<EnemyBattler> RowsOf<EnemyBattler>(ActionContext& context) {
  return context.enemies;
}

template <class Row>
int ActorIndex(const ActionContext& context);
template <>
inline int ActorIndex<PartyBattler>(const ActionContext& context) {
  return context.battle.actor;
}
template <>
inline int ActorIndex<EnemyBattler>(const ActionContext& context) {
  return context.battle.actorEnemy;
}

template <class Row>
int ActorSlot(const ActionContext& context);
template <>
inline int ActorSlot<PartyBattler>(const ActionContext& context) {
  return context.battle.partySlot;
}
template <>
inline int ActorSlot<EnemyBattler>(const ActionContext& context) {
  return context.battle.enemySlot;
}

template <class Row>
Row& ActorRow(ActionContext& context) {
  return RowsOf<Row>(context)[ActorIndex<Row>(context)];
}
