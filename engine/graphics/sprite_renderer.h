// The sprite renderer: 1,568 numbered texture slots and one batch of sprites per frame,
// drawn in queue order at the end of the frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/dib.h"
#include "engine/graphics/sprite_params.h"
#include "engine/graphics/sprite_vertices.h"
#include "engine/graphics/texture_slots.h"
#include "platform/gpu/gpu.h"

class System;

// How far the texture sets have filled the slots (kept by the texture-set loader).
struct TextureSetProgress {
  // The next step of the start-up pass (0..96). It only grows during a run.
  int passStep = 0;
  // The leader sheet whose last load failed (already reported).
  std::u16string failedLeaderSheet;
  // Files that failed during the current texture pass (the start-up pass, one scene
  // reload, one refill): a broken file named by several slots is reported once.
  std::set<std::u16string> failedThisPass;
};

// What the device check at the end of a frame found.
enum class DeviceStatus { kOk, kHungOrReset, kFailed };

// Room for 14,970 sprites; the last one is a spare that later sprites overwrite and that is
// never drawn, so at most 14,969 sprites show per frame.
inline constexpr int kSpriteCapacity = 14970;
inline constexpr int kSpritesDrawn = kSpriteCapacity - 1;

class CDx_Gr {
 public:
  CDx_Gr();
  virtual ~CDx_Gr();
  CDx_Gr(const CDx_Gr&) = delete;
  CDx_Gr& operator=(const CDx_Gr&) = delete;

  // Creates the device and the pipeline from "SampleVS.cso" and "SamplePS.cso" in the
  // current directory. False when a shader file is missing or the device cannot be made.
  bool Init();
  // Queues one sprite; a slot outside 0..1567 is skipped. Returns 1.
  int DrawSprite(const SpriteParams* params);
  void ClearBatch();
  // Draws the batch and presents; false (and deviceLost set) when the device is gone.
  bool Render();
  void ReleaseTexture(int slot);
  // Leaves full screen and releases the device with every texture. Returns true.
  bool ReleaseAll();
  void ResetPointers();
  DeviceStatus CheckDevice();

  // Texture builders; 1 = done, 0 = failed (the slot is then empty).
  // A 512 x 512 palette picture: index 0 transparent, every other index opaque 5-5-5.
  int CreateTextureFromDib8B5G5R5A1(int slot, const PaletteDib& dib);
  // A 512 x 512 colour picture: its pixels opaque 5-5-5, the rest transparent.
  int CreateTextureFromDib24(int slot, const RgbDib& dib);
  // A 16-bit 5-5-5 picture: black transparent, every other colour opaque.
  int CreateTextureFromDib16(int slot, const Dib16& dib, int width, int height);

  bool HasTexture(int slot) const;
  platform::gpu::Device* gpu() { return device_.get(); }
  // Set when ReleaseAll dropped the textures; the texture pass fills the slots again and
  // clears it.
  bool texturesLost() const { return texturesLost_; }
  void ClearTexturesLost() { texturesLost_ = false; }
  TextureSetProgress textureSet;

  System* system = nullptr;
  // The world's tables of 256 angles that rotated sprites use; built-in ones while unset.
  const double* cosTable = nullptr;
  const double* sinTable = nullptr;

  // The batch (queue order).
  std::array<int, kSpriteCapacity> spriteTexture{};
  std::array<uint32_t, kSpriteCapacity> spriteColor{};
  std::array<int, kSpriteCapacity> spriteBlend{};
  std::array<SpriteVertex, kSpriteCapacity * 4> vertices{};
  uint32_t spriteCount = 0;

 private:
  bool BuildTexture(int slot, int width, int height);

  std::unique_ptr<platform::gpu::Device> device_;
  std::array<platform::gpu::SpriteDraw, kSpriteCapacity> draws_{};
  uint32_t writtenSprites_ = 0;  // rows DrawSprite wrote since the last ClearBatch
  uint32_t writtenVertexRows_ = 0;  // of them, the rows whose vertices it built
  // False while the device draws nothing and keeps no frame (Device::UsesBatch): the
  // batch then holds slots, colours and blends only.
  bool buildsVertices_ = true;
  std::vector<uint16_t> texels_;  // scratch of the texture builders
  bool texturesLost_ = false;
};
