// Shared set-up of the field tests: a headless host and a Game on the recording device with
// the sample data, and blank maps to walk on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "field/field_frame_state.h"
#include "platform/headless/headless_host.h"
#include "tests/support/queued_sprites.h"
#include "tests/world/owned_game.h"
#include "tests/world/sample_data.h"
#include "world/map_scene_entity.h"

namespace field_test {

using tesvi_test::Batch;
using tesvi_test::QueuedSprite;

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::HeadlessHost>();
    host_ = host.get();
    previousHost_ = platform::Install(std::move(host));
    game_ = world_test::MakeGame();
    game_->LinkRecords();
    ASSERT_TRUE(world_test::InitGraphicsInGameFolder(*game_));
    const auto data = world_test::FindSampleData();
    ASSERT_TRUE(data.has_value()) << "the sample data is made by the build";
    world_test::UseDataFolder(*game_, *data);
    world().NewGame();
    world().scene.reloadPending = 0;
    game_->graphics->ClearBatch();
  }
  void TearDown() override {
    game_.reset();
    platform::Install(std::move(previousHost_));
  }

  Records records() { return game_->records(); }
  MapSceneEntity& world() { return *game_->mapScene; }
  SceneState& scene() { return game_->mapScene->scene; }
  ObjectEntry& object(int n) { return game_->mapScene->objects[n]; }
  FieldFrameState& frame() { return game_->frame.field; }
  platform::HeadlessHost& host() { return *host_; }
  std::vector<QueuedSprite> Batch() { return field_test::Batch(*game_->graphics); }

  // A w x h map whose cells are all free and empty.
  void UseBlankMap(int w, int h) { ASSERT_TRUE(world().mapCells.Allocate(w, h)); }
  // Object n stands on cell (x, y), solid, with a sprite.
  void Stand(int n, int x, int y) {
    ObjectEntry& o = object(n);
    o.worldX = 48 * x;
    o.worldY = 48 * y;
    o.stepProgress = 48;
    o.stepIndex = 65;
    o.pages[0].sprite = 2;
    o.pages[0].trigger = 0;
  }

  world_test::OwnedGame game_;

 private:
  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previousHost_;
};

}  // namespace field_test
