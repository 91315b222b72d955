// A battle frame of the action executor and the damage applier: the frame a spell on every
// enemy lands (six targets, rolls, spreads and the element and ailment stages), and a frame
// in which nothing acts.
#include <benchmark/benchmark.h>

#include "battle/action_executor.h"
#include "battle/action_tables.h"
#include "battle/damage_applier.h"
#include "tests/world/owned_game.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kSpell = 30;

// Member 0 casts an attack spell carrying poison on all six enemies, at its landing frame.
world_test::OwnedGame SpellOnAllEnemies() {
  world_test::OwnedGame game = world_test::MakeGame();
  SceneState& scene = game->mapScene->scene;
  BattleSceneEntity& battle = *game->battleScene;
  scene.partyCount = kPartyBattlers;
  scene.enemyCount = kEnemyBattlers;
  scene.roundRunning = 1;
  MagicRecord& spell = game->mapScene->magic[kSpell];
  spell.effectType = MAGIC_ATTACK;
  spell.elementCode = 2;
  spell.power = 3;
  scene.commands[0] = CMD_MAGIC;
  PartyBattler& caster = battle.party[0];
  caster.magicId[0] = kSpell;
  caster.targetsAll[0] = 1;
  caster.magicAccuracy = 100;
  caster.magicAttack = 40;
  battle.partyMasks[0].attack = 0x1 | 0x10000;
  for (int p = 0; p < kPartyBattlers; ++p) battle.party[p].hp = battle.party[p].maxHp = 100;
  for (int e = 0; e < kEnemyBattlers; ++e) battle.enemies[e].maxHp = 1000;
  return game;
}

void BM_SpellOnAllEnemiesFrame(benchmark::State& state) {
  world_test::OwnedGame game = SpellOnAllEnemies();
  BattleSceneEntity& battle = *game->battleScene;
  const Records records = game->records();
  for (auto _ : state) {
    // What the sequencer clears before the turn; the enemies back on their feet.
    battle.phase = 0;
    battle.phaseFrame = 1;
    for (PartyBattler& row : battle.party)
      row.resultValue = row.hitAsTarget = row.actionSucceeded = 0;
    for (EnemyBattler& row : battle.enemies) {
      row.resultValue = row.hitAsTarget = row.poison = 0;
      row.hp = 1000;
    }
    CObjectZoDXBtl20(records).ExecuteAction();
    CObjectZoDXBtl21(records).ApplyDamage();
    benchmark::DoNotOptimize(battle.enemies[5].hp);
  }
}
BENCHMARK(BM_SpellOnAllEnemiesFrame);

void BM_FrameWithoutAnAction(benchmark::State& state) {
  world_test::OwnedGame game = SpellOnAllEnemies();
  BattleSceneEntity& battle = *game->battleScene;
  battle.phase = 2;
  const Records records = game->records();
  for (auto _ : state) {
    CObjectZoDXBtl20(records).ExecuteAction();
    CObjectZoDXBtl21(records).ApplyDamage();
    benchmark::DoNotOptimize(battle.actor);
  }
}
BENCHMARK(BM_FrameWithoutAnAction);

}  // namespace

BENCHMARK_MAIN();
