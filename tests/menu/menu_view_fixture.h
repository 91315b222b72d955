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
#include "tests/support/queued_sprites.h"
#include "tests/world/owned_game.h"

namespace menu_test {

using tesvi_test::Batch;
using tesvi_test::QueuedSprite;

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
