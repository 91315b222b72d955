// The sprite renderer's CPU cost: DrawSprite per sprite and Render per frame, for the batch
// filled to its cap and for a typical field frame of about 2,000 sprites.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "platform/headless/headless_host.h"

namespace {

// A field frame: map tiles of 48 x 48, people, a few turned or tinted effects, text.
void QueueFrame(CDx_Gr& graphics, int sprites) {
  for (int i = 0; i < sprites; ++i) {
    SpriteParams p{};
    p.x = (i % 27) * 48;
    p.y = (i / 27 % 15) * 48;
    p.width = 48, p.height = 48;
    p.srcX = (i * 48) % 512, p.srcY = (i * 96) % 512, p.srcW = 48, p.srcH = 48;
    p.scaleX = 1, p.scaleY = 1;
    p.texture = 160 + i % 8;
    p.color = 0xFFFFFFFF;
    if (i % 10 == 0) p.color = 0x7FFFFFFF;
    if (i % 50 == 0) p.rotZ = i % 256, p.pivotX = 24, p.pivotY = 24;
    if (i % 97 == 0) p.blend = BLEND_DEST_COLOR;
    graphics.DrawSprite(&p);
  }
}

struct Renderer {
  std::unique_ptr<System> system = std::make_unique<System>();
  std::unique_ptr<CDx_Gr> graphics = std::make_unique<CDx_Gr>();
  bool ready = false;
  explicit Renderer(platform::gpu::DeviceFactory factory) {
    graphics->system = system.get();
    auto host = std::make_unique<platform::HeadlessHost>();
    host->SetGpuDeviceFactory(factory);
    previousHost = platform::Install(std::move(host));
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(TESVI_GAME_DIR);  // the shader files
    ready = graphics->Init();
    std::filesystem::current_path(here);
  }
  ~Renderer() {
    graphics.reset();  // the device goes before its host
    platform::Install(std::move(previousHost));
  }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  std::unique_ptr<platform::Host> previousHost;
};

void BM_DrawSprite(benchmark::State& state) {
  Renderer renderer(&platform::gpu::CreateRecordingDevice);
  const int sprites = static_cast<int>(state.range(0));
  for (auto _ : state) {
    renderer.graphics->spriteCount = 0;
    QueueFrame(*renderer.graphics, sprites);
    benchmark::DoNotOptimize(renderer.graphics->vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * sprites);
}
BENCHMARK(BM_DrawSprite)->Arg(2000)->Arg(kSpritesDrawn);

void RenderFrames(benchmark::State& state, platform::gpu::DeviceFactory factory) {
  Renderer renderer(factory);
  if (!renderer.ready) {
    state.SkipWithError("no device");
    return;
  }
  renderer.graphics->ClearBatch();
  QueueFrame(*renderer.graphics, static_cast<int>(state.range(0)));
  for (auto _ : state) renderer.graphics->Render();
  state.SetItemsProcessed(state.iterations());
}

// The recording device: the state choice and the hand-over, without drawing.
void BM_RenderRecording(benchmark::State& state) { RenderFrames(state, &platform::gpu::CreateRecordingDevice); }
BENCHMARK(BM_RenderRecording)->Arg(2000)->Arg(kSpritesDrawn);

// OpenGL on a hidden window (Mesa's software renderer on machines without a GPU).
void BM_RenderOpenGl(benchmark::State& state) { RenderFrames(state, &platform::gpu::CreateOffscreenGlDevice); }
BENCHMARK(BM_RenderOpenGl)->Arg(2000)->Arg(kSpritesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
