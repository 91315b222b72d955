// What the game's OpenGL device and the benchmarks' bare loop share: the sprite program
// with its vertex layout, and textures made as the game's slots hold them. Call with the
// context current.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>

#include <cstdint>
#include <string>

#include "platform/gpu/gpu.h"

namespace platform::gpu {

// Compiles and links the two shaders with the input layout's attribute names and points
// the sampler at texture unit 0. 0, with the reason in error, when that fails.
GLuint LinkSpriteProgram(const DeviceDesc& shaders, std::string& error);
// The input layout on the bound vertex array and buffer: position at byte 0, colour at
// 12, texel coordinates at 28, 36 bytes a vertex.
void SetSpriteVertexLayout();
// A width x height B5G5R5A1 texture (top row first), point sampled and wrapping, one level.
GLuint MakeSpriteTexture(int width, int height, const uint16_t* texels);

}  // namespace platform::gpu
