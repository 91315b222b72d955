// The field menu's upkeep runs every menu frame: a full inventory of 303 entries and 48
// magic lists of 120 spells, sorted and cut back in place. Two cases: lists already in
// order (every frame after the first), and lists shuffled with duplicates (the first).
#include <benchmark/benchmark.h>

#include <memory>

#include "menu/party_upkeep.h"
#include "world/map_scene_entity.h"

namespace {

std::unique_ptr<MapSceneEntity> FullWorld() {
  auto world = std::make_unique<MapSceneEntity>();
  world->Init();
  world->NewGame();
  for (int level = 1; level <= kMaxLevel; ++level) world->expTotal[level] = 100 * level;
  return world;
}

void Shuffle(MapSceneEntity& world) {
  for (int e = 0; e < kSavedInventorySlots; ++e) {
    world.inventory[e].itemId = (e * 131) % kSavedInventorySlots + 1;
    world.inventoryQuantity[e] = e % 120;
  }
  world.inventoryCount = kSavedInventorySlots;
  for (int c = 0; c < kCharacterCount; ++c) {
    for (int j = 0; j < kSavedMagicEntries; ++j) world.learnedMagic[c][j].magicId = (j * 37) % 100 + 1;
    world.learnedMagicCount[c] = kSavedMagicEntries;
  }
}

void BM_UpkeepOfSortedLists(benchmark::State& state) {
  auto world = FullWorld();
  Shuffle(*world);
  RunPartyUpkeep(*world);
  for (auto _ : state) {
    RunPartyUpkeep(*world);
    benchmark::DoNotOptimize(world->inventory[0].itemId);
  }
}
BENCHMARK(BM_UpkeepOfSortedLists);

void BM_UpkeepOfShuffledLists(benchmark::State& state) {
  auto world = FullWorld();
  for (auto _ : state) {
    state.PauseTiming();
    Shuffle(*world);
    state.ResumeTiming();
    RunPartyUpkeep(*world);
    benchmark::DoNotOptimize(world->learnedMagicCount[0]);
  }
}
BENCHMARK(BM_UpkeepOfShuffledLists);

}  // namespace

BENCHMARK_MAIN();
