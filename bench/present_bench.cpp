// A frame of the game's OpenGL device in a real 1280 x 720 window (Render: the upload, the
// draws and Present) side by side with a bare OpenGL loop that draws the same 48-pixel
// quads from the same texels in a window of its own, in alternating batches of one run,
// with the ratio. And the bare loop paced at 60 frames a second: the CPU it takes and how
// often its thread wakes, the floor for the idle game. Then the idle game itself on the
// sample data, scene by scene (title, field, field menu, battle): its state frame and
// Render paced at 60 frames a second against the bare loop paced alike drawing the quads
// of the same frame that can change a pixel, in alternating seconds: the CPU of each (all
// threads, in cores) with the range of their ratio over the rounds, and the game's main
// thread: its CPU a frame and its page faults a second. Needs a display wide enough for the
// two windows side by side (a covered window swaps for less):
//   xvfb-run -a -s "-screen 0 3900x800x24" build/release/bench/present_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_shaders.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "game/game.h"
#include "platform/file.h"
#include "platform/font/font_files.h"
#include "platform/path.h"
#include "platform/sdl/bare_gl_quads.h"
#include "platform/platform.h"
#include "tests/world/owned_game.h"
#include "tools/runner/start_field.h"
#include "world/map_scene_entity.h"

namespace {

constexpr int kBatch = 10;  // frames of one side before the other side's turn

// An opaque 512 x 512 picture with some detail, as B5G5R5A1 texels (top row first) and as
// the 5-5-5 picture the game's texture builder takes (bottom-up rows).
uint16_t Texel(int x, int y) {
  return static_cast<uint16_t>(0x8000 | ((x ^ y) & 31) << 10 | (x / 16 & 31) << 5 | (y / 16 & 31) | 0x0421);
}

// The game's window, renderer and texture, and the bare loop beside it.
struct Rig {
  std::unique_ptr<platform::Host> previousHost;
  std::unique_ptr<System> system = std::make_unique<System>();
  std::unique_ptr<CDx_Gr> graphics = std::make_unique<CDx_Gr>();
  std::unique_ptr<platform::gpu::BareGlQuads> bare;
  std::string error;

  Rig() {
    previousHost = platform::Install(platform::CreateRealHost());
    platform::WindowDesc desc;
    desc.className = u"Ruvo";
    desc.title = u"Tesvi";
    if (!platform::Current().CreateMainWindow(desc)) {
      error = "no window (run under xvfb-run)";
      return;
    }
    graphics->system = system.get();
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(TESVI_GAME_DIR);  // the shader files
    const bool ready = graphics->Init();
    std::filesystem::current_path(here);
    std::string vertexShader, pixelShader;
    ReadGameShaders(vertexShader, pixelShader);
    if (!ready || graphics->gpu()->backend() != platform::gpu::Backend::kOpenGl) {
      error = "the game's OpenGL device cannot start";
      return;
    }
    std::vector<uint16_t> texels(512 * 512);
    Dib16 picture(512, 512);
    for (int y = 0; y < 512; ++y) {
      for (int x = 0; x < 512; ++x) {
        texels[static_cast<size_t>(y) * 512 + x] = Texel(x, y);
        picture.At(x, 511 - y) = Texel(x, y) & 0x7FFF;
      }
    }
    graphics->CreateTextureFromDib16(160, picture, 512, 512);
    bare = platform::gpu::BareGlQuads::Create(vertexShader, pixelShader, error, true);
    if (bare) bare->SetTexture(512, 512, texels);
  }
  ~Rig() {
    bare.reset();
    graphics.reset();
    platform::Current().DestroyMainWindow();
    platform::Install(std::move(previousHost));
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // sprites 48-pixel quads on a grid, from the texture's cells, opaque white.
  void Queue(int sprites) {
    graphics->ClearBatch();
    for (int i = 0; i < sprites; ++i) {
      SpriteParams p{};
      p.x = (i % 26) * 48 + (i / 390) * 7;
      p.y = (i / 26 % 15) * 48 + (i / 390) * 5;
      p.width = 48, p.height = 48;
      p.srcX = (i * 48) % 480, p.srcY = (i / 10 * 48) % 480, p.srcW = 48, p.srcH = 48;
      p.scaleX = 1, p.scaleY = 1;
      p.color = 0xFFFFFFFF;
      p.texture = 160;
      graphics->DrawSprite(&p);
    }
  }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_FrameAgainstBareLoop(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.error.empty() || !rig.bare) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  const int sprites = static_cast<int>(state.range(0));
  rig.Queue(sprites);
  const std::span<const platform::gpu::Vertex> quads(rig.graphics->vertices.data(),
                                                     static_cast<size_t>(sprites) * 4);
  for (int i = 0; i < kBatch; ++i) rig.graphics->Render();  // warm both up
  rig.bare->DrawAndPresent(quads, kBatch);
  double game = 0, bare = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) rig.graphics->Render();
    const auto gameDone = std::chrono::steady_clock::now();
    rig.bare->DrawAndPresent(quads, kBatch);
    const auto bareDone = std::chrono::steady_clock::now();
    game += Seconds(gameDone - start);
    bare += Seconds(bareDone - gameDone);
    frames += kBatch;
    state.SetIterationTime(Seconds(gameDone - start) / kBatch);
  }
  state.counters["game_ms"] = game / static_cast<double>(frames) * 1e3;
  state.counters["bare_ms"] = bare / static_cast<double>(frames) * 1e3;
  state.counters["ratio"] = bare > 0 ? game / bare : 0;
}
BENCHMARK(BM_FrameAgainstBareLoop)
    ->ArgName("sprites")->Arg(0)->Arg(500)->Arg(2000)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

int64_t VoluntarySwitches() {
  std::ifstream status("/proc/thread-self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stoll(line.substr(24));
  }
  return 0;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The bare loop's clear and swap at 60 frames a second, each frame's rest slept out in one
// absolute sleep: the CPU (all threads, the renderer's included) and the wake-ups of the
// frame thread per second.
void BM_BareLoopPacedAt60(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.error.empty() || !rig.bare) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  constexpr int64_t kFrameNs = 1'000'000'000 / 60;
  double cpu = 0, wall = 0;
  int64_t wakeUps = 0;
  for (auto _ : state) {
    const double cpuStart = ProcessCpuSeconds();
    const int64_t switchesStart = VoluntarySwitches();
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 120; ++frame) {
      rig.bare->DrawAndPresent({});
      next.tv_nsec += kFrameNs;
      if (next.tv_nsec >= 1'000'000'000) next.tv_nsec -= 1'000'000'000, ++next.tv_sec;
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    wall += Seconds(std::chrono::steady_clock::now() - start);
    cpu += ProcessCpuSeconds() - cpuStart;
    wakeUps += VoluntarySwitches() - switchesStart;
  }
  state.counters["cores"] = wall > 0 ? cpu / wall : 0;
  state.counters["wakeups_per_s"] = wall > 0 ? static_cast<double>(wakeUps) / wall : 0;
}
BENCHMARK(BM_BareLoopPacedAt60)->Iterations(3)->Unit(benchmark::kSecond);

enum Scene { kTitle, kField, kFieldMenu, kBattle };
constexpr const char* kSceneNames[] = {"title", "field", "field menu", "battle"};

// The game on the sample data in the rig's window, as the start-up leaves it (sound off, the
// game's font added), brought from scene to scene by what a player or a story event does.
struct SceneGame {
  world_test::OwnedGame game = world_test::MakeGame();
  std::string error;

  explicit SceneGame(Rig& rig) {
    const std::filesystem::path data = std::filesystem::path(TESVI_GAME_DIR) / "data";
    if (!std::filesystem::exists(data / "sys" / "item0003.dat")) {
      error = "no sample data: build the tesvi_data target";
      return;
    }
    rig.graphics->ReleaseAll();  // one device on the window: the game's
    const std::string folder = std::filesystem::absolute(data).string() + "/";
    world_test::UseDataFolder(*game, data);
    platform::AddFontFile(platform::FromUtf8(folder + "VLGothic/VL-Gothic-Regular.ttf"));
    game->LinkRecords();
    if (!world_test::InitGraphicsInGameFolder(*game) || !game->LoadGameData()) {
      error = "the game's device or its data load failed";
      return;
    }
    game->mapScene->scene.gameState = GS_TITLE;
    for (int frame = 0; frame < 200 && game->mapScene->scene.reloadPending != 0; ++frame) Frame();
  }

  void Frame() {
    switch (game->mapScene->scene.gameState) {
      case GS_TITLE: game->TitleStateFrame(); break;
      case GS_FIELD: game->FieldStateFrame(); break;
      case GS_BATTLE: game->BattleStateFrame(); break;
      default: game->GameOverStateFrame(); break;
    }
  }
  void Frames(int count, uint32_t buttons = 0) {
    game->system->input.buttonsHeld = buttons;
    for (int i = 0; i < count; ++i) Frame();
    game->system->input.buttonsHeld = 0;
  }

  // Brings the game to the scene idle: the title after its fade, the field of a new game
  // with its fade-in over, its menu open, the battle of troop 64 at its command window.
  bool Reach(Scene scene) {
    SceneState& world = game->mapScene->scene;
    if (scene == kTitle) {
      Frames(120);
      return world.gameState == GS_TITLE && world.fadeAlpha == 0;
    }
    if (!StartFieldAsNewGame(*game)) return false;
    Frames(120);
    if (scene == kFieldMenu) {
      Frames(2, BTN_MENU);
      Frames(60);
      return world.gameState == GS_FIELD && game->mapScene->menu.mainWindow != 0;
    }
    if (scene == kBattle) {
      RequestEventBattle(*game, 64);
      Frames(240);
      return world.gameState == GS_BATTLE && world.fadeAlpha == 0;
    }
    return world.gameState == GS_FIELD && world.fadeAlpha == 0;
  }

  // The last frame's quads that can change a pixel, as the bare loop is to draw them.
  std::vector<platform::gpu::Vertex> VisibleQuads() const {
    const CDx_Gr& graphics = *game->graphics;
    std::vector<platform::gpu::Vertex> visible;
    for (uint32_t i = 0; i < graphics.spriteCount; ++i) {
      const platform::gpu::SpriteDraw draw{graphics.spriteTexture[i],
                                           SelectBlendState(graphics.spriteColor[i], graphics.spriteBlend[i]),
                                           BlendFactorOf(graphics.spriteColor[i])};
      const std::span<const platform::gpu::Vertex, 4> quad(&graphics.vertices[static_cast<size_t>(i) * 4], 4);
      if (!graphics.HasTexture(draw.textureSlot) || platform::gpu::LeavesPixelsUnchanged(quad, draw)) continue;
      visible.insert(visible.end(), quad.begin(), quad.end());
    }
    return visible;
  }
};

// What one side of a round cost: process CPU (all threads), the calling thread's CPU and
// page faults, over the wall time.
struct Cost {
  double cpu = 0, threadCpu = 0, wall = 0;
  int64_t threadFaults = 0;
  int frames = 0;
  void Add(const Cost& other) {
    cpu += other.cpu, threadCpu += other.threadCpu, wall += other.wall;
    threadFaults += other.threadFaults, frames += other.frames;
  }
  double Cores() const { return wall > 0 ? cpu / wall : 0; }
};

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// frames calls of draw, each frame's rest slept out in one absolute sleep (60 a second).
template <typename Draw>
Cost PacedAt60(int frames, Draw&& draw) {
  constexpr int64_t kFrameNs = 1'000'000'000 / 60;
  rusage processStart{}, threadStart{}, processEnd{}, threadEnd{};
  getrusage(RUSAGE_SELF, &processStart);
  getrusage(RUSAGE_THREAD, &threadStart);
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    draw();
    next.tv_nsec += kFrameNs;
    if (next.tv_nsec >= 1'000'000'000) next.tv_nsec -= 1'000'000'000, ++next.tv_sec;
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  Cost cost;
  cost.wall = Seconds(std::chrono::steady_clock::now() - start);
  getrusage(RUSAGE_SELF, &processEnd);
  getrusage(RUSAGE_THREAD, &threadEnd);
  cost.cpu = CpuSeconds(processEnd) - CpuSeconds(processStart);
  cost.threadCpu = CpuSeconds(threadEnd) - CpuSeconds(threadStart);
  cost.threadFaults = threadEnd.ru_minflt - threadStart.ru_minflt;
  cost.frames = frames;
  return cost;
}

// The idle scene against the bare loop of its visible quads: rounds of a second of each,
// alternating. Counters: the cores of both, the ratio over all rounds and its lowest and
// highest round, the game's main thread per frame and its page faults a second.
void BM_IdleSceneAgainstPacedBareLoop(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.error.empty() || !rig.bare) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  static SceneGame scenes(rig);
  if (!scenes.error.empty()) {
    state.SkipWithError(scenes.error.c_str());
    return;
  }
  const auto scene = static_cast<Scene>(state.range(0));
  state.SetLabel(kSceneNames[scene]);
  if (!scenes.Reach(scene)) {
    state.SkipWithError("the scene was not reached");
    return;
  }
  CDx_Gr& graphics = *scenes.game->graphics;
  const std::vector<uint16_t> white(512 * 512, 0xFFFF);
  rig.bare->SetTexture(512, 512, white);
  constexpr int kRounds = 6, kFramesPerSide = 60;
  Cost game, bare;
  double lowest = 1e9, highest = 0;
  std::vector<platform::gpu::Vertex> visible = scenes.VisibleQuads();
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const Cost gameRound = PacedAt60(kFramesPerSide, [&] {
        scenes.Frame();
        graphics.Render();
      });
      visible = scenes.VisibleQuads();
      const Cost bareRound = PacedAt60(kFramesPerSide, [&] { rig.bare->DrawAndPresent(visible); });
      game.Add(gameRound);
      bare.Add(bareRound);
      const double ratio = bareRound.Cores() > 0 ? gameRound.Cores() / bareRound.Cores() : 0;
      lowest = std::min(lowest, ratio);
      highest = std::max(highest, ratio);
    }
  }
  state.counters["sprites"] = graphics.spriteCount;
  state.counters["visible"] = static_cast<double>(visible.size() / 4);
  state.counters["game_cores"] = game.Cores();
  state.counters["bare_cores"] = bare.Cores();
  state.counters["ratio"] = bare.Cores() > 0 ? game.Cores() / bare.Cores() : 0;
  state.counters["ratio_low"] = lowest;
  state.counters["ratio_high"] = highest;
  state.counters["main_ms_per_frame"] = game.frames > 0 ? game.threadCpu / game.frames * 1e3 : 0;
  state.counters["main_faults_per_s"] = game.wall > 0 ? static_cast<double>(game.threadFaults) / game.wall : 0;
  state.counters["bare_main_ms_per_frame"] = bare.frames > 0 ? bare.threadCpu / bare.frames * 1e3 : 0;
}
BENCHMARK(BM_IdleSceneAgainstPacedBareLoop)
    ->ArgName("scene")->DenseRange(kTitle, kBattle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
