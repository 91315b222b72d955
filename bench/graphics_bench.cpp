// The sprite renderer's cost: DrawSprite per sprite and Render per frame, for a field
// frame of about 2,000 sprites and for the batch filled to its cap, with the textures such
// a frame samples and its texture runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
#include "platform/headless/headless_host.h"

namespace {

// The textures a field frame samples: tile atlases 160 and 161, people's sheets 184..195,
// the window skin 5 and glyph page 424. Each is a 512 x 512 picture with detail; the
// sheets keep colour-keyed (transparent) texels around their figures.
constexpr int kTileAtlas = 160, kUpperAtlas = 161, kFirstSheet = 184, kSheets = 12;
constexpr int kWindowSkin = 5, kGlyphPage = 424;

void MakeFieldTextures(CDx_Gr& graphics) {
  auto make = [&](int slot, bool keyed) {
    Dib16 picture(512, 512);
    for (int y = 0; y < 512; ++y) {
      for (int x = 0; x < 512; ++x) {
        const bool hole = keyed && ((x % 48) < 8 || (y % 48) > 40);
        const int color = ((x ^ y) & 31) << 10 | (x / 16 & 31) << 5 | ((y + slot) / 16 & 31);
        picture.At(x, 511 - y) = hole ? 0 : static_cast<uint16_t>(color | 0x0421);
      }
    }
    graphics.CreateTextureFromDib16(slot, picture, 512, 512);
  };
  make(kTileAtlas, false);
  make(kUpperAtlas, true);
  for (int k = 0; k < kSheets; ++k) make(kFirstSheet + k, true);
  make(kWindowSkin, false);
  make(kGlyphPage, true);
}

// A field frame of about `sprites` sprites in the order the field draws them, so the
// texture runs are those of the game: the lower map plane from one atlas, the people (a
// body and a head each, from their own sheets, one of them turned), the upper plane at
// half opacity, a window (frame pieces and its half-transparent body) and its text from the
// glyph page, a battle-style effect in destination colour.
void QueueFrame(CDx_Gr& graphics, int sprites) {
  int queued = 0;
  auto tile = [&](int texture, int i, uint32_t color) {
    SpriteParams p{};
    p.x = (i % 27) * 48, p.y = (i / 27 % 15) * 48;
    p.width = 48, p.height = 48;
    p.srcX = (i * 48) % 480, p.srcY = (i / 10 * 48) % 480, p.srcW = 48, p.srcH = 48;
    p.scaleX = 1, p.scaleY = 1;
    p.color = color;
    p.texture = texture;
    graphics.DrawSprite(&p);
    ++queued;
  };
  const int lower = sprites * 2 / 5, people = sprites / 5, upper = sprites / 5;
  for (int i = 0; i < lower; ++i) tile(kTileAtlas, i, 0xFFFFFFFF);
  for (int i = 0; i < people; ++i) {
    SpriteParams p{};
    p.x = (i * 37) % 1232, p.y = (i * 53) % 672;
    p.width = 48, p.height = 48;
    p.srcX = (i % 4) * 48, p.srcY = (i % 8) * 48, p.srcW = 48, p.srcH = 48;
    p.scaleX = 1, p.scaleY = 1;
    p.color = 0xFFFFFFFF;
    p.texture = kFirstSheet + (i / 2) % kSheets;
    if (i % 40 == 0) p.rotZ = i % 256, p.pivotX = 24, p.pivotY = 24;
    graphics.DrawSprite(&p);
    ++queued;
  }
  for (int i = 0; i < upper; ++i) tile(kUpperAtlas, i * 3, 0x7FFFFFFF);
  for (int i = 0; queued < sprites; ++i) {
    SpriteParams p{};
    const bool frame = i % 25 < 5;
    p.x = 80 + (i % 40) * 28, p.y = 520 + (i / 40 % 5) * 30;
    p.width = frame ? 160 : 25, p.height = frame ? 16 : 25;
    p.srcX = (i % 20) * 25, p.srcY = (i / 20 % 20) * 25;
    p.srcW = p.width, p.srcH = p.height;
    p.scaleX = 1, p.scaleY = 1;
    p.color = frame && i % 5 == 4 ? 0x7FFFFFFF : 0xFFFFFFFF;
    p.texture = frame ? kWindowSkin : kGlyphPage;
    if (i % 97 == 96) p.blend = BLEND_DEST_COLOR, p.texture = kUpperAtlas;
    graphics.DrawSprite(&p);
    ++queued;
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
    if (ready) MakeFieldTextures(*graphics);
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
