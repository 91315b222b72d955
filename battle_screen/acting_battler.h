// The battler named by the record's actor, with its action slot, checked against the rows.
#pragma once

#include "world/battle_record/battle_scene_entity.h"

struct ActingBattler {
  bool valid = false;  // actor and slot name a row and a slot
  bool enemy = false;
  int row = 0;         // party position, or enemy slot
  int slot = 0;        // action slot
  int magicId = 0;
  int itemId = 0;
  int targetsOwnSide = 0;
  int targetsAll = 0;
};

inline ActingBattler ActingBattlerOf(const BattleSceneEntity& battle) {
  ActingBattler a;
  const int actor = battle.actor;
  if (actor < 0 || actor >= kBattlerCount) return a;
  a.enemy = IsEnemyBattler(actor);
  a.row = a.enemy ? EnemySlotOfBattler(actor) : actor;
  a.slot = a.enemy ? battle.enemySlot : battle.partySlot;
  if (a.slot < 0 || a.slot >= kActionSlots) return a;
  a.valid = true;
  if (a.enemy) {
    const EnemyBattler& e = battle.enemies[a.row];
    a.magicId = e.magicId[a.slot];
    a.itemId = e.itemId[a.slot];
    a.targetsOwnSide = e.targetsOwnSide[a.slot];
    a.targetsAll = e.targetsAll[a.slot];
  } else {
    const PartyBattler& p = battle.party[a.row];
    a.magicId = p.magicId[a.slot];
    a.itemId = p.itemId[a.slot];
    a.targetsOwnSide = p.targetsOwnSide[a.slot];
    a.targetsAll = p.targetsAll[a.slot];
  }
  return a;
}
