// The renderer's queued batch read back as rectangles on the 1280 x 720 screen, for the
// tests of the views that draw.
#pragma once

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"

namespace tesvi_test {

// One queued sprite as the screen sees it: destination and source in pixels and texels.
struct QueuedSprite {
  int texture = 0;
  uint32_t color = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  friend bool operator==(const QueuedSprite&, const QueuedSprite&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const QueuedSprite& s) {
  return out << "{tex " << s.texture << " colour " << std::hex << s.color << std::dec << " at " << s.x << ","
             << s.y << " " << s.w << "x" << s.h << " from " << s.srcX << "," << s.srcY << " " << s.srcW << "x"
             << s.srcH << "}";
}

// The sprites queued since the last ClearBatch, in queue order.
inline std::vector<QueuedSprite> Batch(const CDx_Gr& graphics) {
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

}  // namespace tesvi_test
