/*
 * Keeps what a renderer sends and draws nothing: texels are copied into slots, the sprites of a
 * frame replace those of the frame before, and presents are only counted.
 */
#include "platform/headless/recording_device.h"

namespace platform::gpu {

bool RecordingDevice::CreateTexture(int slot, int width, int height,
                                    std::span<const uint16_t> texels) {
  if (slot < 0 || slot >= kTextureSlots) return false;
  // Emptied before the checks below, so a creation that fails on size or texels leaves the slot
  // without a texture, not with its old one.
  ReleaseTexture(slot);
  if (failTextures_ || width <= 0 || height <= 0 ||
      texels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return false;
  }
  Texture& texture = textures_[slot];
  texture.width = width;
  texture.height = height;
  // Surplus texels are dropped: a 2 x 2 texture given 5 keeps the first 4.
  texture.texels.assign(texels.begin(), texels.begin() + static_cast<ptrdiff_t>(width) * height);
  filled_[slot] = true;
  ++texturesCreated_;
  return true;
}

void RecordingDevice::ReleaseTexture(int slot) {
  if (slot < 0 || slot >= kTextureSlots) return;
  filled_[slot] = false;
  textures_[slot] = Texture{};
}

bool RecordingDevice::HasTexture(int slot) const {
  return slot >= 0 && slot < kTextureSlots && filled_[slot];
}

const RecordingDevice::Texture* RecordingDevice::texture(int slot) const {
  return HasTexture(slot) ? &textures_[slot] : nullptr;
}

void RecordingDevice::DrawFrame(std::span<const Vertex> vertices,
                                std::span<const SpriteDraw> sprites) {
  ++framesDrawn_;
  // The frame counts even when its sprites are not kept.
  if (!keepsFrames_) return;
  lastFrame_.resize(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    RecordedSprite& out = lastFrame_[i];
    out.draw = sprites[i];
    for (size_t k = 0; k < kVerticesPerSprite; ++k) {
      size_t index = i * kVerticesPerSprite + k;
      // Missing vertices become default ones: with 6 vertices for two sprites, the second gets two
      // real and two default.
      out.vertices[k] = index < vertices.size() ? vertices[index] : Vertex{};
    }
  }
}

bool RecordingDevice::Present(bool vsync) {
  lastVsync_ = vsync;
  ++presents_;
  return healthy_;
}

std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc& desc, std::string&) {
  return std::make_unique<RecordingDevice>(desc);
}

std::unique_ptr<Device> CreateTexturesOnlyRecordingDevice(const DeviceDesc& desc, std::string&) {
  return std::make_unique<RecordingDevice>(desc, false);
}

}  // namespace platform::gpu
