#include "tools/runner/last_frame_device.h"

#include <utility>
#include <vector>

namespace {

using platform::gpu::Device;
using platform::gpu::SpriteDraw;
using platform::gpu::Vertex;

class LastFrameDevice final : public Device {
 public:
  explicit LastFrameDevice(std::unique_ptr<Device> drawing) : drawing_(std::move(drawing)) {}

  platform::gpu::Backend backend() const override { return drawing_->backend(); }
  bool CreateTexture(int slot, int width, int height, std::span<const uint16_t> texels) override {
    return drawing_->CreateTexture(slot, width, height, texels);
  }
  void ReleaseTexture(int slot) override { drawing_->ReleaseTexture(slot); }
  bool HasTexture(int slot) const override { return drawing_->HasTexture(slot); }

  // Keeps the frame's batch (only the part it uses) in place of the one before.
  void DrawFrame(std::span<const Vertex> vertices, std::span<const SpriteDraw> sprites) override {
    vertices_.assign(vertices.begin(), vertices.end());
    sprites_.assign(sprites.begin(), sprites.end());
    frameKept_ = true;
  }
  bool Present(bool) override { return drawing_->Healthy(); }
  bool Healthy() override { return drawing_->Healthy(); }

  // The kept frame drawn with the textures the slots hold now, as the OpenGL device itself
  // draws its last frame again for a read after a swap. Before any frame there is no
  // picture, as there.
  bool ReadTarget(std::vector<uint32_t>& rgba) override {
    if (frameKept_) drawing_->DrawFrame(vertices_, sprites_);
    return drawing_->ReadTarget(rgba);
  }
  void LeaveFullScreen() override { drawing_->LeaveFullScreen(); }

 private:
  std::unique_ptr<Device> drawing_;
  std::vector<Vertex> vertices_;
  std::vector<SpriteDraw> sprites_;
  bool frameKept_ = false;
};

}  // namespace

std::unique_ptr<Device> CreateLastFrameGlDevice(const platform::gpu::DeviceDesc& desc, std::string& error) {
  std::unique_ptr<Device> drawing = platform::gpu::CreateOffscreenGlDevice(desc, error);
  if (!drawing) return nullptr;
  return DrawingOnlyTheLastFrame(std::move(drawing));
}

std::unique_ptr<Device> DrawingOnlyTheLastFrame(std::unique_ptr<Device> drawing) {
  return std::make_unique<LastFrameDevice>(std::move(drawing));
}
