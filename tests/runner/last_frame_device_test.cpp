// The device of a run with --shot: every texture reaches the drawing device at once, but only
// the last frame is drawn, and only when its picture is read.
#include "tools/runner/last_frame_device.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/headless/recording_device.h"

namespace {

using platform::gpu::RecordingDevice;
using platform::gpu::SpriteDraw;
using platform::gpu::Vertex;

struct Frame {
  std::vector<Vertex> vertices;
  std::vector<SpriteDraw> sprites;
};

// A frame of `sprites` sprites on texture slot `slot`, the first vertex at x.
Frame MakeFrame(int sprites, int slot, float x) {
  Frame frame;
  frame.vertices.resize(static_cast<size_t>(sprites) * platform::gpu::kVerticesPerSprite);
  frame.vertices[0].x = x;
  frame.sprites.assign(static_cast<size_t>(sprites), SpriteDraw{slot, 0, {}});
  return frame;
}

class LastFrameDeviceTest : public ::testing::Test {
 protected:
  LastFrameDeviceTest() {
    auto recording = std::make_unique<RecordingDevice>(platform::gpu::DeviceDesc{});
    drawing_ = recording.get();
    device_ = DrawingOnlyTheLastFrame(std::move(recording));
  }

  RecordingDevice* drawing_ = nullptr;
  std::unique_ptr<platform::gpu::Device> device_;
  std::vector<uint32_t> picture_;
};

TEST_F(LastFrameDeviceTest, TexturesGoThroughAtOnceAndOnlyTheLastFrameIsDrawnWhenRead) {
  const std::array<uint16_t, 4> texels{0x8001, 0x8002, 0x8003, 0x8004};
  ASSERT_TRUE(device_->CreateTexture(5, 2, 2, texels));
  EXPECT_TRUE(drawing_->HasTexture(5));
  EXPECT_TRUE(device_->HasTexture(5));

  const Frame frames[] = {MakeFrame(3, 5, 0.25f), MakeFrame(1, 5, 0.5f), MakeFrame(2, 7, 0.75f)};
  for (const Frame& frame : frames) {
    device_->DrawFrame(frame.vertices, frame.sprites);
    EXPECT_TRUE(device_->Present(false));
  }
  EXPECT_EQ(drawing_->framesDrawn(), 0);
  EXPECT_EQ(drawing_->presents(), 0);

  device_->ReleaseTexture(5);
  EXPECT_FALSE(drawing_->HasTexture(5));

  device_->ReadTarget(picture_);  // the recording device has no pixels to give
  EXPECT_EQ(drawing_->framesDrawn(), 1);
  ASSERT_EQ(drawing_->lastFrame().size(), 2u);
  EXPECT_EQ(drawing_->lastFrame()[0].draw.textureSlot, 7);
  EXPECT_EQ(drawing_->lastFrame()[0].vertices[0].x, 0.75f);
}

TEST_F(LastFrameDeviceTest, BeforeAnyFrameNothingIsDrawnForARead) {
  EXPECT_FALSE(device_->ReadTarget(picture_));
  EXPECT_EQ(drawing_->framesDrawn(), 0);
  EXPECT_TRUE(device_->UsesBatch());
}

TEST_F(LastFrameDeviceTest, ALostDrawingDeviceIsReported) {
  drawing_->SimulateLoss();
  EXPECT_FALSE(device_->Healthy());
  EXPECT_FALSE(device_->Present(false));
}

}  // namespace
