// The least an OpenGL program does to draw a batch of textured quads: one program, one
// texture, one blend, one upload and one draw call a frame, on a window of its own.
// Benchmarks set the game's GL device beside it to see what the device's state choice costs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/gpu/gpu.h"

namespace platform::gpu {

class BareGlQuads {
 public:
  // With the game's two shader programs (GLSL text; they read POSITION, COLOR, TEXCOORD and
  // sample spriteTexture). Null with the reason in error when no GL 3.3 context can be made
  // or the shaders do not link. besideMainWindow: a shown window right of the game's main
  // window instead of a hidden one, so that its swap does what the game's does (a window
  // covered by another swaps for less).
  static std::unique_ptr<BareGlQuads> Create(const std::string& vertexShader, const std::string& pixelShader,
                                             std::string& error, bool besideMainWindow = false);
  virtual ~BareGlQuads() = default;

  // The one texture every quad samples (width x height B5G5R5A1 texels, top row first).
  virtual void SetTexture(int width, int height, std::span<const uint16_t> texels) = 0;
  // Draws the quads (four vertices each, as the game's batch holds them) and swaps, `frames`
  // times; the context that was current before is current again after.
  virtual void DrawAndPresent(std::span<const Vertex> vertices, int frames = 1) = 0;
};

}  // namespace platform::gpu
