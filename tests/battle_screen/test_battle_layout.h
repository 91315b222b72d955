// A battle laid out as the set-up lays one out, for the battle screen's tests and benchmark:
// five members on the right, a troop of six monsters in two columns on the left, the turn
// order by battler, a round running.
#pragma once

#include "engine/graphics/texture_slots.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"

namespace battle_screen_test {

inline constexpr int kTestTroop = 7;

inline void LayOutTestBattle(MapSceneEntity& world, BattleSceneEntity& battle) {
  SceneState& scene = world.scene;
  battle.Reset();
  scene.gameState = GS_BATTLE;
  scene.battlePrepared = 1;
  scene.partyCount = kPartyBattlers;
  scene.enemyCount = kEnemyBattlers;
  scene.troopId = kTestTroop;
  scene.troopKind[kTestTroop] = TROOP_MONSTERS;
  for (int p = 0; p < kPartyBattlers; ++p) {
    scene.partyMembers[p] = kPartyFirstCharacter + p;
    PartyBattler& row = battle.party[p];
    row.screenX = 900 + 24 * p;
    row.screenY = 40 + 120 * p;
    row.hp = row.maxHp = 100;
    row.mp = row.maxMp = row.en = row.maxEn = 999;
    battle.cellWidth[p] = 64;
    battle.turnOrder[p].battler = p;
  }
  for (int k = 0; k < kEnemyBattlers; ++k) {
    EnemyBattler& row = battle.enemies[k];
    row.screenX = 100 + 200 * (k % 2);
    row.screenY = 60 + 200 * (k / 2);
    row.hp = row.maxHp = 50;
    scene.enemyTexture[kTestTroop][k] = TEX_ENEMY + k % 3;
    scene.enemySize[kTestTroop][k] = k % 4;
    battle.turnOrder[kPartyBattlers + k].battler = kPartyBattlers + k;
  }
  battle.roundPrepared = 1;
  battle.turnPrepared = 1;
}

// Member `caster` casts `spell` at (own side, whole side): its turn is at phase 0, frame 0, so
// the sequencer's clock brings the restart (frame 1) with the next battle frame.
inline void CastBy(MapSceneEntity& world, BattleSceneEntity& battle, int caster, int spell, int ownSide, int all) {
  world.scene.roundRunning = 1;
  world.scene.commands[caster] = CMD_MAGIC;
  PartyBattler& row = battle.party[caster];
  row.magicId[0] = spell;
  row.targetsOwnSide[0] = ownSide;
  row.targetsAll[0] = all;
  battle.actor = caster;
  battle.phase = 0;
  battle.phaseFrame = 0;
}

}  // namespace battle_screen_test
