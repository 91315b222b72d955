#include "tests/menu/menu_view_fixture.h"

#include <cmath>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "platform/platform.h"

namespace menu_test {

std::ostream& operator<<(std::ostream& out, const QueuedSprite& s) {
  return out << "{tex " << s.texture << " colour " << std::hex << s.color << std::dec << " at "
             << s.x << "," << s.y << " " << s.w << "x" << s.h << " from " << s.srcX << ","
             << s.srcY << " " << s.srcW << "x" << s.srcH << "}";
}

std::vector<QueuedSprite> Batch(const CDx_Gr& graphics) {
  std::vector<QueuedSprite> sprites;
  for (uint32_t i = 0; i < graphics.spriteCount; ++i) {
    // Strip order: bottom-left, top-left, bottom-right, top-right.
    const SpriteVertex& topLeft = graphics.vertices[4 * i + 1];
    const SpriteVertex& bottomRight = graphics.vertices[4 * i + 2];
    auto screenX = [](float clip) { return static_cast<int>(std::lround((clip / 0.00078125 + 1280) / 2)); };
    auto screenY = [](float clip) { return static_cast<int>(std::lround((720 - clip / 0.00138888) / 2)); };
    QueuedSprite s;
    s.texture = graphics.spriteTexture[i];
    s.color = graphics.spriteColor[i];
    s.x = screenX(topLeft.x);
    s.y = screenY(topLeft.y);
    s.w = screenX(bottomRight.x) - s.x;
    s.h = screenY(bottomRight.y) - s.y;
    const double texels = s.texture < kGlyphTextureMin ? 512 : 128;
    auto texel = [&](float uv) { return static_cast<int>(std::lround(uv * texels)); };
    s.srcX = texel(topLeft.u);
    s.srcY = texel(topLeft.v);
    s.srcW = texel(bottomRight.u) - s.srcX;
    s.srcH = texel(bottomRight.v) - s.srcY;
    sprites.push_back(s);
  }
  return sprites;
}

void MenuViewTest::SetUp() {
  auto host = std::make_unique<platform::HeadlessHost>();
  host_ = host.get();
  previousHost_ = platform::Install(std::move(host));
  game_ = world_test::MakeGame();
  game_->LinkRecords();
  ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game_));
  game_->graphics->ClearBatch();
}

void MenuViewTest::TearDown() {
  game_.reset();
  platform::Install(std::move(previousHost_));
}

platform::gpu::RecordingDevice& MenuViewTest::device() {
  return *static_cast<platform::gpu::RecordingDevice*>(game_->graphics->gpu());
}

}  // namespace menu_test
