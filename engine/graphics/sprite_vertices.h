// The vertex maths of one sprite and the blend state it draws with, apart from any device.
#pragma once

#include <array>
#include <span>
#include <cstdint>

#include "engine/graphics/sprite_params.h"
#include "platform/gpu/gpu.h"

using SpriteVertex = platform::gpu::Vertex;

// The four vertices of a sprite in strip order: bottom-left, top-left, bottom-right,
// top-right. cosTable and sinTable hold 256 entries; angles are taken modulo 256.
void MakeSpriteVertices(const SpriteParams& params, float uvBias, const double* cosTable,
                        const double* sinTable, std::span<SpriteVertex, 4> out);

// Blend state 0..5 for a sprite's colour and SpriteBlend.
int SelectBlendState(uint32_t color, int blend);
// The blend factor of a colour: (R x A, G x A, B x A, A) / 256 per channel.
platform::gpu::BlendFactor BlendFactorOf(uint32_t color);
