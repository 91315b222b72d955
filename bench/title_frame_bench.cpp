// The fixed costs of a frame, headless (the recording device, no display): an idle title
// frame after the texture pass (its texture step, which asks for the leader's field sheet,
// and Render), the leader-sheet request of a field frame (a new game's party), a typewriter character (CFontDX's one
// glyph texture) and the batch clear after a field frame of 2,000 sprites.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/graphics/font_texture.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "game/game.h"
#include "platform/font/font_files.h"
#include "platform/path.h"
#include "tests/world/owned_game.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"
#include "world/textures/texture_set.h"

namespace {

std::filesystem::path SampleData() {
  if (const char* env = std::getenv("TESVI_SAMPLE_DATA")) return env;
  return std::filesystem::path(TESVI_GAME_DIR) / "data";
}

// A game on the sample data, loaded as at start-up (sound off) with its texture pass run
// to the end by title frames, the game's own font added: what the title shows while idle.
struct IdleGame {
  world_test::OwnedGame game = world_test::MakeGame();
  std::string error;
  IdleGame() {
    const std::filesystem::path data = SampleData();
    if (!std::filesystem::exists(data / "sys" / "item0003.dat")) {
      error = "no sample data: build the tesvi_data target or set TESVI_SAMPLE_DATA";
      return;
    }
    const std::string folder = std::filesystem::absolute(data).string() + "/";
    SetBufferText(game->system->dataDir, platform::FromUtf8(folder));
    game->system->soundMode = SOUND_NONE;
    game->system->glyphFont = 1;
    platform::AddFontFile(platform::FromUtf8(folder + "VLGothic/VL-Gothic-Regular.ttf"));
    game->LinkRecords();
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(TESVI_GAME_DIR);  // the shader files
    const bool ready = game->graphics->Init();
    std::filesystem::current_path(here);
    if (!ready || !game->LoadGameData()) {
      error = "the data load failed";
      return;
    }
    for (int frame = 0; frame < 200 && game->mapScene->scene.reloadPending != 0; ++frame) {
      game->TitleStateFrame();
    }
  }
};

// The idle game, or null with the benchmark skipped when it could not be made.
Game* TheGame(benchmark::State& state) {
  static IdleGame idle;
  if (!idle.error.empty()) {
    state.SkipWithError(idle.error.c_str());
    return nullptr;
  }
  return idle.game.get();
}

void BM_IdleTitleFrame(benchmark::State& state) {
  Game* game = TheGame(state);
  if (game == nullptr) return;
  for (auto _ : state) {
    game->TitleStateFrame();
    game->graphics->Render();
  }
  state.counters["sprites"] = game->graphics->spriteCount;
}
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadLeaderSheet(benchmark::State& state) {
  Game* found = TheGame(state);
  if (found == nullptr) return;
  Game& game = *found;
  // The party of a new game: the field frame asks for its leader's sheet every frame.
  SceneState& scene = game.mapScene->scene;
  constexpr int kStartingParty[] = {40, 41, 42, 44, 43};
  for (int i = 0; i < 5; ++i) scene.partyMembers[i] = kStartingParty[i];
  for (auto _ : state) {
    CReSur textures(game.graphics.get(), game.system.get(), game.mapScene.get());
    if (!textures.LoadLeaderSheet()) {
      state.SkipWithError("the leader sheet does not load");
      break;
    }
  }
  for (int i = 0; i < 5; ++i) scene.partyMembers[i] = 0;
}
BENCHMARK(BM_LoadLeaderSheet)->Unit(benchmark::kMicrosecond);

// One typewriter character as the talk window makes it (glyph font 1: height 26, width 9).
void BM_MakeCharTexture(benchmark::State& state) {
  Game* found = TheGame(state);
  if (found == nullptr) return;
  Game& game = *found;
  const char16_t text[] = u"冒険の旅へようこそ";
  int k = 0;
  for (auto _ : state) {
    CFontDX font(game.graphics.get(), game.system.get(), game.mapScene->glyphCodes);
    font.MakeCharTexture(528 + k % 9, &text[k % 9], 26, 9, 1);
    ++k;
  }
}
BENCHMARK(BM_MakeCharTexture)->Unit(benchmark::kMicrosecond);

// ClearBatch after a frame of 2,000 sprites (the queueing itself is not timed).
void BM_ClearBatch(benchmark::State& state) {
  Game* game = TheGame(state);
  if (game == nullptr) return;
  CDx_Gr& graphics = *game->graphics;
  SpriteParams p{};
  p.width = 48, p.height = 48, p.srcW = 48, p.srcH = 48;
  p.scaleX = 1, p.scaleY = 1;
  p.color = 0xFFFFFFFF;
  p.texture = 160;
  for (auto _ : state) {
    for (int i = 0; i < 2000; ++i) {
      p.x = (i % 27) * 48, p.y = (i / 27 % 15) * 48;
      graphics.DrawSprite(&p);
    }
    const auto start = std::chrono::steady_clock::now();
    graphics.ClearBatch();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_ClearBatch)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
