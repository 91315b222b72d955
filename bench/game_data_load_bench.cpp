// Wall time and peak memory of the start-up data load over the sample data set, as the game
// runs it: sound on (32 effects decoded, 64 music files opened, the music thread started)
// and the opening step of the texture pass (each iteration's new renderer starts the pass
// from its beginning). The same load with sound off gives the tables alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/path.h"
#include "tests/world/owned_game.h"
#include "game/game.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"
#include "world/textures/texture_set.h"

namespace {

std::filesystem::path SampleData() {
  if (const char* env = std::getenv("TESVI_SAMPLE_DATA")) return env;
  return std::filesystem::path(TESVI_GAME_DIR) / "data";
}

void BM_LoadGameData(benchmark::State& state) {
  const std::filesystem::path data = SampleData();
  if (!std::filesystem::exists(data / "sys" / "item0003.dat")) {
    state.SkipWithError("no sample data: build the tesvi_data target or set TESVI_SAMPLE_DATA");
    return;
  }
  const std::u16string dataDir = platform::FromUtf8(std::filesystem::absolute(data).string() + "/");
  // The renderer reads its shader files from the game's folder.
  std::filesystem::current_path(TESVI_GAME_DIR);
  const bool soundOn = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    world_test::OwnedGame game = world_test::MakeGame();
    SetBufferText(game->system->dataDir, dataDir);
    game->system->soundMode = soundOn ? SOUND_OGG : SOUND_NONE;
    game->LinkRecords();
    if (!game->graphics->Init()) {
      state.SkipWithError("the renderer cannot start");
      return;
    }
    if (soundOn && game->audio->Start() != AudioStart::kOk) {
      state.SkipWithError("the sound device cannot start");
      return;
    }
    state.ResumeTiming();
    const bool loaded = game->LoadGameData();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
    if (!loaded) {
      state.SkipWithError("the data load failed");
      return;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LoadGameData)->ArgName("sound")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
