// The battle rules' cost: a battle's set-up and one whole round of the sequencer, with six
// enemies and five members, and one sequencer frame on its own.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/battle_view.h"
#include "engine/random/random.h"
#include "engine/system.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"
#include "world/monster_stats.h"

namespace {

struct Battle {
  std::unique_ptr<System> system = std::make_unique<System>();
  std::unique_ptr<MapSceneEntity> world = std::make_unique<MapSceneEntity>();
  std::unique_ptr<BattleSceneEntity> battle = std::make_unique<BattleSceneEntity>();
  BattleFrameState frameState;

  Battle() {
    SetRandomSeedSource([] { return 20261219u; });
    DeriveMonsterStats(*world);
    SceneState& s = world->scene;
    for (int p = 0; p < kPartyBattlers; ++p) {
      const int c = kPartyFirstCharacter + p;
      s.partyMembers[p] = c;
      CharacterRecord& ch = world->characters[c];
      ch.maxHp = ch.hp = 500;
      ch.scaledGrowth[1] = 40 + 10 * p;
    }
    const int monsters[6] = {1, 2, 3, 4, 17, 18};
    for (int e = 0; e < kEnemyBattlers; ++e) s.troops[0][e] = monsters[e];
    battle->party[1].magicId[0] = 5;
  }
  ~Battle() { SetRandomSeedSource({}); }

  CObjectZoDXBtl View() { return CObjectZoDXBtl(*system, *world, *battle, frameState); }

  // A fresh battle and one round of attack, magic, item, guard and row; the frames it took.
  int SetUpAndRunRound() {
    SceneState& s = world->scene;
    s.battlePrepared = 0;
    s.roundRunning = 0;
    View().SetupBattle();
    const int commands[5] = {CMD_ATTACK, CMD_MAGIC, CMD_ITEM, CMD_GUARD, CMD_ROW};
    for (int p = 0; p < kPartyBattlers; ++p) s.commands[p] = commands[p];
    s.roundRunning = 1;
    int frames = 0;
    while (battle->roundOver == 0 && frames < 5000) {
      View().UpdateBattle();
      ++frames;
    }
    return frames;
  }
};

void BM_BattleSetUpAndRound(benchmark::State& state) {
  Battle b;
  int64_t frames = 0;
  for (auto _ : state) frames += b.SetUpAndRunRound();
  state.counters["frames/round"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BattleSetUpAndRound)->Unit(benchmark::kMicrosecond);

void BM_SequencerFrame(benchmark::State& state) {
  Battle b;
  b.SetUpAndRunRound();
  SceneState& s = b.world->scene;
  for (auto _ : state) {
    // Hold the round inside the party attack's wind-up: every frame does its full work.
    b.battle->roundOver = 0;
    b.battle->turnPosition = b.battle->turnPositionCopy = 0;
    b.battle->phase = 1;
    b.battle->phaseFrame = 0;
    b.battle->turnPrepared = 0;
    s.roundRunning = 1;
    b.View().UpdateBattle();
  }
}
BENCHMARK(BM_SequencerFrame);

}  // namespace

BENCHMARK_MAIN();
