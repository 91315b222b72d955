// The battle frame with the largest action effect (a whole-party spell that clears both
// sides: particles on five members, six enemies and the caster, 12 x 4 x 96 sprites), side
// by side in one run:
//   - its logic and batch: one Game::BattleStateFrame on the recording device;
//   - its render on the game's OpenGL device (CDx_Gr::Render of that batch);
//   - a bare OpenGL loop drawing the same quads with one texture, one blend and one call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_shaders.h"
#include "engine/graphics/dib.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/bare_gl_quads.h"
#include "tests/battle_screen/test_battle_layout.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/data/derived_tables.h"
#include "world/map_scene_entity.h"

namespace {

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
    for (int slot : {int{TEX_BACKDROP}, int{TEX_UI}, int{TEX_EFFECT}, int{TEX_ENEMY}, TEX_ENEMY + 1, TEX_ENEMY + 2})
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
    MapSceneEntity& world = *game->mapScene;
    BattleSceneEntity& battle = *game->battleScene;
    battle_screen_test::LayOutTestBattle(world, battle);
    world.magic[kSpell].effectType = kDispel;
    battle_screen_test::CastBy(world, battle, 0, kSpell, 1, 1);
    battle.reflectedToCaster[1] = 1;
    // Fill the trails once: the turn's restart, then a full trail's worth of frames.
    game->BattleStateFrame();
    for (int i = 0; i < 96; ++i) Frame();
  }

  // One battle frame, held in the middle of the turn so the effect stays in flight.
  void Frame() {
    game->battleScene->phase = 3;
    game->battleScene->phaseFrame = 0;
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
  // The game's own shader programs.
  std::string vertexShader, pixelShader, error;
  ReadGameShaders(vertexShader, pixelShader);
  auto bare = platform::gpu::BareGlQuads::Create(vertexShader, pixelShader, error);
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
