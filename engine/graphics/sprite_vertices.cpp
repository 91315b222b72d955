/*
 * Turns one SpriteParams into four clip-space vertices and picks the blend state and factor for
 * its colour. MakeSpriteVertices works out texture coordinates and corner offsets from the pivot,
 * rotates the offsets when an angle is set, then maps the 1280 x 720 screen to about -1..1 with y
 * pointing up. SelectBlendState and BlendFactorOf work from the packed colour, the former also
 * from the blend mode, and keep no state.
 */
#include "engine/graphics/sprite_vertices.h"

#include <utility>

#include "engine/graphics/texture_slots.h"

namespace {

constexpr float kClipScaleX = 0.00078125f;  // 1 / 1280
constexpr float kClipScaleY = 0.00138888f;  // close to 1 / 720, as the game always used
constexpr float kDepthScale = 0.0001f;
// Keeps rotated depth above 0 when a corner swings to a negative z: -100 gives 0.8192 - 0.01 =
// 0.8092.
constexpr float kRotatedDepth = 0.8192f;
constexpr float kStartDepth = 0.5f;

struct Offset {
  double dx, dy, z;
};

// About Z (screen plane), then Y, then X, each with its own angle.
Offset Rotate(Offset o, const SpriteParams& p, const double* cosTable, const double* sinTable) {
  // The mask wraps every angle into the 256-entry tables: -64 becomes 192. With rotZ = 64 the
  // offset (10, 0) turns to (0, 10), clockwise on screen as y grows downward.
  double c = cosTable[p.rotZ & 255], s = sinTable[p.rotZ & 255];
  double dx = o.dx * c - o.dy * s;
  double dy = o.dy * c + o.dx * s;
  c = cosTable[p.rotY & 255];
  s = sinTable[p.rotY & 255];
  double dx2 = dx * c + o.z * s;
  double z = o.z * c - dx * s;
  c = cosTable[p.rotX & 255];
  s = sinTable[p.rotX & 255];
  double z2 = z * c + dy * s;
  double dy2 = dy * c - z * s;
  return {dx2, dy2, z2};
}

}  // namespace

void MakeSpriteVertices(const SpriteParams& p, float uvBias, const double* cosTable,
                        const double* sinTable, std::span<SpriteVertex, 4> out) {
  // Slots from kGlyphTextureMin up are measured as 128 texels a side and lower ones as 512, where
  // srcX 256 gives 0.5.
  const float texel = p.texture < kGlyphTextureMin ? 1.0f / 512.0f : 1.0f / 128.0f;
  float uL = static_cast<float>(p.srcX) * texel;
  float uR = static_cast<float>(p.srcX + p.srcW) * texel;
  float vT = static_cast<float>(p.srcY) * texel;
  float vB = static_cast<float>(p.srcY + p.srcH) * texel;
  const float b = uvBias;
  switch (p.flip) {
    case FLIP_H:
      uL -= b, uR -= b, vT += b, vB += b;
      std::swap(uL, uR);
      break;
    case FLIP_V:
      uL += b, uR += b, vT -= b, vB += b;
      std::swap(vT, vB);
      break;
    case FLIP_HV:
      uL -= b, uR += b, vT -= b, vB += b;
      std::swap(uL, uR);
      std::swap(vT, vB);
      break;
    default:
      uL += b, uR += b, vT += b, vB += b;
      break;
  }

  const float pivotX = static_cast<float>(p.x) + p.pivotX;
  const float pivotY = static_cast<float>(p.y) + p.pivotY;
  // With x = 100, width 50, pivotX 25 and scaleX 2 the pivot is at 125 and the edges are at -50
  // and +50 from it, so the sprite covers 75..175.
  const float left = -p.pivotX * p.scaleX;
  const float right = (static_cast<float>(p.width) - p.pivotX) * p.scaleX;
  const float top = -p.pivotY * p.scaleY;
  const float bottom = (static_cast<float>(p.height) - p.pivotY) * p.scaleY;
  const bool rotated = (p.rotX & 255) != 0 || (p.rotY & 255) != 0 || (p.rotZ & 255) != 0;

  struct Corner {
    float dx, dy, u, v;
  };
  // Left pair, then right pair: vertices 0, 1, 2 and 1, 2, 3 form the two triangles of the
  // rectangle.
  const std::array<Corner, 4> corners = {{
      {left, bottom, uL, vB},
      {left, top, uL, vT},
      {right, bottom, uR, vB},
      {right, top, uR, vT},
  }};

  const float red = static_cast<float>((p.color >> 16) & 0xFF) / 256.0f;
  const float green = static_cast<float>((p.color >> 8) & 0xFF) / 256.0f;
  const float blue = static_cast<float>(p.color & 0xFF) / 256.0f;
  const float alpha = static_cast<float>((p.color >> 24) & 0xFF) / 256.0f;

  for (size_t i = 0; i < corners.size(); ++i) {
    float dx = corners[i].dx, dy = corners[i].dy, z = kStartDepth;
    if (rotated) {
      Offset o = Rotate({dx, dy, z}, p, cosTable, sinTable);
      dx = static_cast<float>(o.dx);
      dy = static_cast<float>(o.dy);
      z = static_cast<float>(o.z);
    }
    SpriteVertex& v = out[i];
    const float posX = pivotX + dx;
    const float posY = pivotY + dy;
    v.x = (2.0f * posX - 1280.0f) * kClipScaleX;
    v.y = (720.0f - 2.0f * posY) * kClipScaleY;
    v.z = z * kDepthScale + (rotated ? kRotatedDepth : 0.0f);
    v.r = red;
    v.g = green;
    v.b = blue;
    v.a = alpha;
    v.u = corners[i].u;
    v.v = corners[i].v;
  }
}

int SelectBlendState(uint32_t color, int blend) {
  const uint32_t a = color >> 24, r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF,
                 b = color & 0xFF;
  // In normal blending 0x80FFFFFF gives 1, opaque red 2 and opaque white 0; BLEND_DEST_COLOR gives
  // 5 at any colour or alpha.
  if (a != 255 && blend == BLEND_NORMAL) return 1;
  if (r == 255 && g == 255 && b == 255) return blend == BLEND_DEST_COLOR ? 5 : 0;
  if (blend == BLEND_NORMAL) return 2;
  return blend == BLEND_DEST_COLOR ? 5 : 0;
}

platform::gpu::BlendFactor BlendFactorOf(uint32_t color) {
  const float a = static_cast<float>(color >> 24);
  const float r = static_cast<float>((color >> 16) & 0xFF);
  const float g = static_cast<float>((color >> 8) & 0xFF);
  const float b = static_cast<float>(color & 0xFF);
  // Colour is premultiplied by alpha: 0x80FF0000 gives red 255 * 128 / 65536, about 0.498, and
  // alpha 0.5.
  return {r * a / 65536.0f, g * a / 65536.0f, b * a / 65536.0f, a / 256.0f};
}
