// A Game with a battle laid out as the set-up lays it out (five members, a monster troop of
// six), and the frame's sprite batch read back as rectangles on the virtual screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "world/battle_record/battle_scene_entity.h"
#include "battle_screen/effect_frame_state.h"
#include "platform/headless/headless_host.h"
#include "tests/world/owned_game.h"
#include "world/records.h"

namespace battle_screen_test {

// One queued sprite as the renderer holds it, turned back into screen pixels and texels.
struct QueuedSprite {
  int texture = 0;
  uint32_t colour = 0;
  int blend = 0;
  // The bounds of the four corners (for unturned sprites the destination rectangle).
  int left = 0, top = 0, right = 0, bottom = 0;
  double centreX = 0, centreY = 0;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  bool mirrored = false;  // texels run right to left
  bool turned = false;    // some rotation angle is set
  int rotZ = 0;           // the screen-plane turn, for sprites turned only about Z
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

class BattleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Records records() { return game_->records(); }
  BattleSceneEntity& battle() { return *game_->battleScene; }
  SceneState& scene();
  MapSceneEntity& world() { return *game_->mapScene; }
  EffectFrameState& effects() { return game_->frame.effects; }

  // The sprites queued since the batch was last cleared.
  std::vector<QueuedSprite> Batch() const;
  void ClearBatch();
  // The sprites of one frame of the sprite pass (DrawActorsAndEffects).
  std::vector<QueuedSprite> DrawPass();

  // A round with battler `actor` on its turn at phase and frame.
  void StartTurn(int actor, int phase, int phaseFrame);
  // Gives the member at position p a weapon of the pose class.
  void Arm(int position, int item, int poseClass);

  static constexpr int kTroop = 7;  // the troop of LayOutTestBattle

  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previousHost_;
  world_test::OwnedGame game_;
};

// Sprites of one texture.
std::vector<QueuedSprite> OfTexture(const std::vector<QueuedSprite>& batch, int texture);

}  // namespace battle_screen_test
