// The field frame on map 901 of the sample data: its logic and batch (the recording device,
// nothing drawn), and its batch drawn by the game's OpenGL device beside a bare OpenGL loop
// that draws the same quads, in one run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_shaders.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/bare_gl_quads.h"
#include "tests/world/owned_game.h"
#include "world/map_scene_entity.h"

namespace {

// A Game in the field on map 901 at the new game's place, on the given device.
struct FieldGame {
  std::unique_ptr<platform::Host> previousHost;
  world_test::OwnedGame game;
  bool ready = false;

  explicit FieldGame(platform::gpu::DeviceFactory factory) {
    auto host = std::make_unique<platform::HeadlessHost>();
    host->SetGpuDeviceFactory(factory);
    previousHost = platform::Install(std::move(host));
    game = world_test::MakeGame();
    game->LinkRecords();
    if (!world_test::InitGraphicsInGameFolder(*game)) return;
    world_test::UseDataFolder(*game, std::filesystem::path(TESVI_GAME_DIR) / "data");
    MapSceneEntity& world = *game->mapScene;
    world.NewGame();
    world.scene.reloadPending = 0;
    world.objects[0].worldX = 2208;
    world.objects[0].worldY = 2736;
    world.scene.currentMap = world.scene.previousMap = 901;
    world.scene.areaSetupPending = 1;
    world.scene.objectReset = 1;
    if (!game->LoadScenarioByNumber(901)) return;
    world.scene.gameState = GS_FIELD;
    // Walk into the town: the camera scrolls and the map moves under the player.
    for (int i = 0; i < 120; ++i) Frame(i);
    ready = true;
  }
  ~FieldGame() {
    game.reset();  // the device goes before its host
    platform::Install(std::move(previousHost));
  }
  FieldGame(const FieldGame&) = delete;
  FieldGame& operator=(const FieldGame&) = delete;

  // Frame i of a walk that goes up and down the road in turns of 64 frames.
  void Frame(int i) {
    game->system->input.dirHeld = (i / 64) % 2 == 0 ? DIR_UP : DIR_DOWN;
    game->FieldStateFrame();
  }
};

void BM_FieldFrame(benchmark::State& state) {
  FieldGame field(&platform::gpu::CreateRecordingDevice);
  if (!field.ready) {
    state.SkipWithError("the sample data or the renderer is missing");
    return;
  }
  int i = 0;
  for (auto _ : state) field.Frame(i++);
  state.counters["sprites"] = static_cast<double>(field.game->graphics->spriteCount);
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

void BM_FieldBatchOnGlDevice(benchmark::State& state) {
  FieldGame field(&platform::gpu::CreateOffscreenGlDevice);
  if (!field.ready) {
    state.SkipWithError("no OpenGL device or no sample data");
    return;
  }
  for (auto _ : state) field.game->graphics->Render();
  state.counters["sprites"] = static_cast<double>(field.game->graphics->spriteCount);
}
BENCHMARK(BM_FieldBatchOnGlDevice)->Unit(benchmark::kMicrosecond);

void BM_FieldBatchOnBareGl(benchmark::State& state) {
  // The same vertices as the device draws, from a field frame on the recording device.
  std::vector<platform::gpu::Vertex> vertices;
  {
    FieldGame field(&platform::gpu::CreateRecordingDevice);
    if (!field.ready) {
      state.SkipWithError("no sample data");
      return;
    }
    const CDx_Gr& graphics = *field.game->graphics;
    vertices.assign(graphics.vertices.begin(), graphics.vertices.begin() + 4 * graphics.spriteCount);
  }
  // The game's own shader programs, one opaque white texture.
  std::string vertexShader, pixelShader, error;
  ReadGameShaders(vertexShader, pixelShader);
  auto bare = platform::gpu::BareGlQuads::Create(vertexShader, pixelShader, error);
  if (!bare) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<uint16_t> white(512 * 512, 0xFFFF);
  bare->SetTexture(512, 512, white);
  for (auto _ : state) bare->DrawAndPresent(vertices);
  state.counters["sprites"] = static_cast<double>(vertices.size() / 4);
}
BENCHMARK(BM_FieldBatchOnBareGl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
