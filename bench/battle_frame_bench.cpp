// The battle frame with the largest action effect (a whole-party spell that clears both
// sides: particles on five members, six enemies and the caster, 12 x 4 x 96 sprites), side
// by side in one run:
//   - its logic and batch: one Game::BattleStateFrame on the recording device;
//   - its render on the game's OpenGL device (CDx_Gr::Render of that batch);
//   - a bare OpenGL loop drawing the same quads with one texture, one blend and one call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/dib.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/bare_gl_quads.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/data/derived_tables.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kTroop = 7;
constexpr int kSpell = 4;     // an orbit of 4 emitters with 96-point trails
constexpr int kDispel = 20;   // its effect: both sides are shown

// A textured pattern with transparent holes, as the sprite sheets have.
Dib16 Pattern() {
  Dib16 dib(512, 512);
  for (int row = 0; row < 512; ++row)
    for (int x = 0; x < 512; ++x) {
      const int dx = x % 32 - 16, dy = row % 32 - 16;
      dib.At(x, row) = dx * dx + dy * dy < 200 ? static_cast<uint16_t>(0x1F | ((x / 32) << 5) | ((row / 32) << 10)) : 0;
    }
  return dib;
}

// A Game on the headless host whose renderer uses the given device, in battle at phase 3 of
// member 0's turn, casting the largest effect.
struct BattleGame {
  std::unique_ptr<platform::Host> previousHost;
  std::unique_ptr<Game> game;
  bool ready = false;

  explicit BattleGame(platform::gpu::DeviceFactory factory) {
    auto host = std::make_unique<platform::HeadlessHost>();
    host->SetGpuDeviceFactory(factory);
    previousHost = platform::Install(std::move(host));
    game = std::make_unique<Game>();
    game->LinkRecords();
    WriteAngleTables(*game->mapScene);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(TESVI_GAME_DIR);  // the shader files
    ready = game->graphics->Init();
    std::filesystem::current_path(here);
    const Dib16 pattern = Pattern();
    for (int slot : {int{TEX_BACKDROP}, int{TEX_UI}, int{TEX_EFFECT}, int{TEX_ENEMY}, TEX_ENEMY + 1})
      game->graphics->CreateTextureFromDib16(slot, pattern, 512, 512);
    for (int p = 0; p < kPartyBattlers; ++p)
      game->graphics->CreateTextureFromDib16(TEX_BATTLE_SHEET + kPartyFirstCharacter + p, pattern, 512, 512);
    LayOutBattle();
  }
  ~BattleGame() {
    game->audio->CloseMusicSlots();
    game->DeleteRecords();
    game.reset();
    platform::Install(std::move(previousHost));
  }
  BattleGame(const BattleGame&) = delete;
  BattleGame& operator=(const BattleGame&) = delete;

  void LayOutBattle() {
    SceneState& scene = game->mapScene->scene;
    BattleSceneEntity& battle = *game->battleScene;
    battle.Reset();
    scene.gameState = GS_BATTLE;
    scene.partyCount = kPartyBattlers;
    scene.enemyCount = kEnemyBattlers;
    scene.troopId = kTroop;
    scene.roundRunning = 1;
    scene.battlePrepared = 1;
    for (int p = 0; p < kPartyBattlers; ++p) {
      scene.partyMembers[p] = kPartyFirstCharacter + p;
      PartyBattler& row = battle.party[p];
      row.screenX = 900 + 24 * p;
      row.screenY = 40 + 120 * p;
      row.hp = row.maxHp = 100;
      battle.cellWidth[p] = 64;
      battle.turnOrder[p].battler = p;
    }
    for (int k = 0; k < kEnemyBattlers; ++k) {
      EnemyBattler& row = battle.enemies[k];
      row.screenX = 100 + 200 * (k % 2);
      row.screenY = 60 + 200 * (k / 2);
      row.hp = row.maxHp = 50;
      scene.enemyTexture[kTroop][k] = TEX_ENEMY + k % 2;
      scene.enemySize[kTroop][k] = k % 4;
      battle.turnOrder[kPartyBattlers + k].battler = kPartyBattlers + k;
    }
    game->mapScene->magic[kSpell].effectType = kDispel;
    scene.commands[0] = CMD_MAGIC;
    battle.party[0].magicId[0] = kSpell;
    battle.party[0].targetsOwnSide[0] = 1;
    battle.party[0].targetsAll[0] = 1;
    battle.reflectedToCaster[1] = 1;
    battle.turnPrepared = 1;
    battle.roundPrepared = 1;
    // Fill the trails once: a turn's restart, then a full trail's worth of frames.
    battle.phase = 0;
    battle.phaseFrame = 1;
    Frame();
    for (int i = 0; i < 96; ++i) Frame();
  }

  // One battle frame, held in the middle of the turn so the effect stays in flight.
  void Frame() {
    BattleSceneEntity& battle = *game->battleScene;
    if (battle.phase != 0 || battle.phaseFrame != 1) {
      battle.phase = 3;
      battle.phaseFrame = 0;
    }
    game->BattleStateFrame();
  }
};

void BM_BattleFrameLargestEffect_LogicAndBatch(benchmark::State& state) {
  BattleGame battle(&platform::gpu::CreateRecordingDevice);
  for (auto _ : state) {
    battle.Frame();
    benchmark::DoNotOptimize(battle.game->graphics->vertices.data());
  }
  state.counters["sprites"] = static_cast<double>(battle.game->graphics->spriteCount);
}
BENCHMARK(BM_BattleFrameLargestEffect_LogicAndBatch)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameLargestEffect_RenderGlDevice(benchmark::State& state) {
  BattleGame battle(&platform::gpu::CreateOffscreenGlDevice);
  if (!battle.ready) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  battle.Frame();
  for (auto _ : state) battle.game->graphics->Render();
  state.counters["sprites"] = static_cast<double>(battle.game->graphics->spriteCount);
}
BENCHMARK(BM_BattleFrameLargestEffect_RenderGlDevice)->Unit(benchmark::kMillisecond);

void BM_BattleFrameLargestEffect_BareGlLoop(benchmark::State& state) {
  // The same quads as the game's batch of that frame.
  std::vector<platform::gpu::Vertex> vertices;
  {
    BattleGame battle(&platform::gpu::CreateRecordingDevice);
    battle.Frame();
    const CDx_Gr& g = *battle.game->graphics;
    vertices.assign(g.vertices.begin(), g.vertices.begin() + 4 * g.spriteCount);
  }
  std::string error;
  auto bare = platform::gpu::BareGlQuads::Create(error);
  if (!bare) {
    state.SkipWithError(error.c_str());
    return;
  }
  Dib16 pattern = Pattern();
  for (uint16_t& texel : pattern.pixels)
    if (texel != 0) texel |= 0x8000;  // opaque, as the game's builder makes it
  bare->SetTexture(512, 512, pattern.pixels);
  for (auto _ : state) bare->DrawAndPresent(vertices);
  state.counters["sprites"] = static_cast<double>(vertices.size() / 4);
}
BENCHMARK(BM_BattleFrameLargestEffect_BareGlLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
