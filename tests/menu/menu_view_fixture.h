// Shared set-up of the window tests: a headless host, a Game on the recording device, and
// the queued batch read back as rectangles on the 1280 x 720 screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "menu/menu_zodx.h"
#include "platform/headless/recording_device.h"
#include "platform/headless/headless_host.h"
#include "tests/world/owned_game.h"

namespace menu_test {

// One queued sprite as the screen sees it: destination and source in pixels and texels.
struct QueuedSprite {
  int texture = 0;
  uint32_t color = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  friend bool operator==(const QueuedSprite&, const QueuedSprite&) = default;
};
std::ostream& operator<<(std::ostream& out, const QueuedSprite& s);

// The sprites queued since the last ClearBatch, in queue order.
std::vector<QueuedSprite> Batch(const CDx_Gr& graphics);

class MenuViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Records records() { return game_->records(); }
  MapSceneEntity& world() { return *game_->mapScene; }
  MenuFrameState& frame() { return game_->frame.menus; }
  CMenuZoDX View() { return CMenuZoDX(records(), frame()); }
  std::vector<QueuedSprite> Batch() const { return menu_test::Batch(*game_->graphics); }
  void ClearBatch() { game_->graphics->ClearBatch(); }
  platform::gpu::RecordingDevice& device();

  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previousHost_;
  world_test::OwnedGame game_;
};

}  // namespace menu_test
