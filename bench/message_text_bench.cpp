// The typewriter's cost per frame: one character rendered into its texture and the page
// drawn (the normal reveal), and a whole talk page in one frame (the instant reveal), on the
// recording device so that only the text rendering and the queueing are measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "game/game.h"
#include "menu/menu_zodx.h"
#include "platform/headless/headless_host.h"
#include "platform/platform.h"
#include "tests/world/owned_game.h"
#include "world/map_scene_entity.h"

namespace {

// A talk page of the usual size: the speaker and four lines, 90 characters in all.
const std::u16string kPage =
    u"0019\r\nまちのおとこ\r\nようこそ、テスヴィのまちへ。\r\nみなみのもんからでると\r\n"
    u"ひろいそうげんがひろがっている。\r\nきをつけていくんだぞ。\r\n";

struct TalkScene {
  std::unique_ptr<platform::Host> previousHost;
  world_test::OwnedGame game;
  bool ready = false;
  TalkScene() {
    previousHost = platform::Install(std::make_unique<platform::HeadlessHost>());
    game = world_test::MakeGame();
    game->LinkRecords();
    game->system->glyphFont = 1;
    ready = world_test::InitGraphicsInGameFolder(*game);
    MapSceneEntity& world = *game->mapScene;
    kPage.copy(world.talkTexts[19].text, kPage.size());
    world.message.talkIndex = 19;
  }
  ~TalkScene() {
    game.reset();
    platform::Install(std::move(previousHost));
  }
  TalkScene(const TalkScene&) = delete;
  TalkScene& operator=(const TalkScene&) = delete;
  CMenuZoDX View() { return CMenuZoDX(game->records(), game->frame.menus); }
};

void BM_TypewriterFrame(benchmark::State& state) {
  TalkScene scene;
  if (!scene.ready) {
    state.SkipWithError("no device");
    return;
  }
  MessageState& message = scene.game->mapScene->message;
  for (auto _ : state) {
    if (message.textComplete == 1) {
      scene.View().ResetMessage();
    }
    scene.game->graphics->ClearBatch();
    benchmark::DoNotOptimize(scene.View().DrawMessageText(MESSAGE_TALK, 0, 0, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypewriterFrame)->Unit(benchmark::kMicrosecond);

void BM_InstantPage(benchmark::State& state) {
  TalkScene scene;
  if (!scene.ready) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state) {
    scene.game->graphics->ClearBatch();
    benchmark::DoNotOptimize(scene.View().DrawWholeMessageText(MESSAGE_TALK, 0, 0, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
