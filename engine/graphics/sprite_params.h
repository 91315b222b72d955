// The block every drawing call fills and hands to the renderer. Callers zero it, then set
// the fields; scale 1.0 is natural size.
#pragma once

#include <cstdint>

enum SpriteFlip : int { FLIP_NONE = 0, FLIP_H = 1, FLIP_V = 2, FLIP_HV = 3 };
enum SpriteBlend : int { BLEND_NORMAL = 0, BLEND_DEST_COLOR = 1 };

struct SpriteParams {
  int x = 0, y = 0;  // top-left corner on the virtual 1280 x 720 screen
  int z = 0;         // filled by some callers; not read
  int width = 0, height = 0;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // source rectangle in texels
  float scaleX = 0, scaleY = 0;                // about the pivot
  int flip = FLIP_NONE;
  float pivotX = 0, pivotY = 0;  // offset from (x, y): centre of scaling and rotation
  int rotX = 0, rotY = 0, rotZ = 0;  // 1/256 of a turn
  int blend = BLEND_NORMAL;
  uint32_t color = 0;  // 0xAARRGGBB
  int texture = 0;     // slot 0..1567
};
