// The recording device: draws nothing, keeps each frame's sprites and every texture's
// texels so tests can check what a screen queued and what a slot holds.
#pragma once

#include <array>
#include <vector>

#include "platform/gpu/gpu.h"

namespace platform::gpu {

class RecordingDevice final : public Device {
 public:
  struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> texels;  // top row first
    uint16_t At(int x, int y) const { return texels[static_cast<size_t>(y) * width + x]; }
  };
  struct RecordedSprite {
    std::array<Vertex, kVerticesPerSprite> vertices{};
    SpriteDraw draw{};
  };

  // keepsFrames false: lastFrame stays empty and the renderer sends no sprites (UsesBatch).
  explicit RecordingDevice(const DeviceDesc& desc, bool keepsFrames = true) : desc_(desc), keepsFrames_(keepsFrames) {}

  Backend backend() const override { return Backend::kRecording; }
  bool CreateTexture(int slot, int width, int height, std::span<const uint16_t> texels) override;
  void ReleaseTexture(int slot) override;
  bool HasTexture(int slot) const override;
  void DrawFrame(std::span<const Vertex> vertices, std::span<const SpriteDraw> sprites) override;
  bool Present(bool vsync) override;
  bool Healthy() override { return healthy_; }
  bool ReadTarget(std::vector<uint32_t>&) override { return false; }
  void LeaveFullScreen() override { fullScreen_ = false; }
  bool UsesBatch() const override { return keepsFrames_; }

  // --- test controls and views ------------------------------------------------
  const std::vector<RecordedSprite>& lastFrame() const { return lastFrame_; }
  const Texture* texture(int slot) const;
  int framesDrawn() const { return framesDrawn_; }
  int presents() const { return presents_; }
  bool lastVsync() const { return lastVsync_; }
  bool fullScreen() const { return fullScreen_; }
  const DeviceDesc& desc() const { return desc_; }
  int texturesCreated() const { return texturesCreated_; }
  // The next Present and every health check report a lost device.
  void SimulateLoss() { healthy_ = false; }
  // The next texture creations fail.
  void FailTextureCreation(bool fail) { failTextures_ = fail; }

 private:
  DeviceDesc desc_;
  bool keepsFrames_ = true;
  std::array<Texture, kTextureSlots> textures_{};
  std::array<bool, kTextureSlots> filled_{};
  std::vector<RecordedSprite> lastFrame_;
  int framesDrawn_ = 0;
  int presents_ = 0;
  int texturesCreated_ = 0;
  bool lastVsync_ = false;
  bool healthy_ = true;
  bool failTextures_ = false;
  bool fullScreen_ = desc_.fullScreen;
};

}  // namespace platform::gpu
