// A bare OpenGL loop for the benchmarks: its own 1280 x 720 window and context, the given
// shaders, one texture, and per frame a clear, the quads in one draw and a swap. It does
// what the machine must do for a picture and nothing around it, so the game's device can
// be measured against it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/gpu/gpu.h"

namespace platform::gpu {

class BareGlLoop {
 public:
  virtual ~BareGlLoop() = default;
  // `frames` frames of: clear, the quads (4 vertices each, a triangle strip apiece) from
  // the texture, swap. Makes its context current for them and gives the previous one back
  // after.
  virtual void Frames(std::span<const Vertex> vertices, int frames) = 0;
};

// Null, with the reason in error, when there is no display or no OpenGL 3.3 context.
// texels: a 512 x 512 B5G5R5A1 texture, top row first.
std::unique_ptr<BareGlLoop> CreateBareGlLoop(const DeviceDesc& shaders,
                                             std::span<const uint16_t> texels,
                                             std::string& error);

}  // namespace platform::gpu
