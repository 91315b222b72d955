// Shared set-up of the field tests: a headless host and a Game on the recording device with
// the sample data, the queued batch read back as rectangles, and blank maps to walk on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/system.h"
#include "field/field_frame_state.h"
#include "platform/headless/headless_host.h"
#include "tests/world/owned_game.h"
#include "tests/world/sample_data.h"
#include "world/map_scene_entity.h"

namespace field_test {

// One queued sprite as the screen sees it: destination and source in pixels and texels.
struct QueuedSprite {
  int texture = 0;
  uint32_t color = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  friend bool operator==(const QueuedSprite&, const QueuedSprite&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const QueuedSprite& s) {
  return out << "{tex " << s.texture << " colour " << std::hex << s.color << std::dec << " at " << s.x << ","
             << s.y << " " << s.w << "x" << s.h << " from " << s.srcX << "," << s.srcY << " " << s.srcW << "x"
             << s.srcH << "}";
}

inline std::vector<QueuedSprite> Batch(const CDx_Gr& graphics) {
  std::vector<QueuedSprite> sprites;
  for (uint32_t i = 0; i < graphics.spriteCount; ++i) {
    // Strip order: bottom-left, top-left, bottom-right, top-right.
    const SpriteVertex& topLeft = graphics.vertices[4 * i + 1];
    const SpriteVertex& bottomRight = graphics.vertices[4 * i + 2];
    auto screenX = [](float clip) { return static_cast<int>(std::lround((clip / 0.00078125 + 1280) / 2)); };
    auto screenY = [](float clip) { return static_cast<int>(std::lround((720 - clip / 0.00138888) / 2)); };
    QueuedSprite s;
    s.texture = graphics.spriteTexture[i];
    s.color = graphics.spriteColor[i];
    s.x = screenX(topLeft.x);
    s.y = screenY(topLeft.y);
    s.w = screenX(bottomRight.x) - s.x;
    s.h = screenY(bottomRight.y) - s.y;
    auto texel = [](float uv) { return static_cast<int>(std::lround(uv * 512)); };
    s.srcX = texel(topLeft.u);
    s.srcY = texel(topLeft.v);
    s.srcW = texel(bottomRight.u) - s.srcX;
    s.srcH = texel(bottomRight.v) - s.srcY;
    sprites.push_back(s);
  }
  return sprites;
}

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
