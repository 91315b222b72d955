// The sprite most screens draw: a rectangle of a fixed texture at natural scale, unflipped
// and unrotated. Callers change the few fields that differ (scale, pivot, flip, colour).
#pragma once

#include <cstdint>

#include "engine/graphics/sprite_params.h"

inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// Texels (srcX, srcY, srcW, srcH) of `texture` drawn at (x, y) with size width x height.
inline SpriteParams MakeSprite(int texture, int x, int y, int width, int height, int srcX,
                               int srcY, int srcW, int srcH, uint32_t color = kOpaqueWhite) {
  SpriteParams p;
  p.texture = texture;
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  p.srcX = srcX;
  p.srcY = srcY;
  p.srcW = srcW;
  p.srcH = srcH;
  p.scaleX = 1.0f;
  p.scaleY = 1.0f;
  p.blend = BLEND_NORMAL;
  p.color = color;
  return p;
}
