#include <gtest/gtest.h>

#include <memory>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/headless/headless_host.h"
#include "game/game.h"
#include "world/map_scene_entity.h"

namespace {

// A Game with its records linked as the start-up links them (no device, no data).
class GameFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::HeadlessHost>();
    host_ = host.get();
    previous_ = platform::Install(std::move(host));
    game_ = std::make_unique<Game>();
    game_->LinkRecords();
  }
  void TearDown() override {
    // The Game leaves its records to the shell's clean-up.
    game_->DeleteRecords();
    game_.reset();
    platform::Install(std::move(previous_));
  }

  platform::HeadlessHost* host_ = nullptr;
  std::unique_ptr<platform::Host> previous_;
  std::unique_ptr<Game> game_;
};

TEST_F(GameFramesTest, BattleBackgroundIsTheBackdropOfTheBattle) {
  struct Case {
    int background;
    int texture;
  };
  const Case cases[] = {{0, 280}, {3, 283}, {15, 295}, {16, 280}, {-1, 280}};
  for (const Case& c : cases) {
    game_->mapScene->scene.battleBackground = c.background;
    game_->graphics->ClearBatch();
    game_->BattleStateFrame();
    ASSERT_GE(game_->graphics->spriteCount, 1u) << c.background;
    EXPECT_EQ(game_->graphics->spriteTexture[0], c.texture) << c.background;
  }
}

TEST_F(GameFramesTest, GameOverShowsItsPictureThenStartsTheFadeOut) {
  SceneState& scene = game_->mapScene->scene;
  scene.fadeIn = 1;
  game_->mapScene->menu.messageWindow = 3;
  for (int frame = 0; frame < 181; ++frame) {
    game_->GameOverStateFrame();
    ASSERT_EQ(scene.fadeOut, 0) << "frame " << frame;
  }
  EXPECT_EQ(game_->graphics->spriteTexture[0], TEX_GAME_OVER);
  game_->GameOverStateFrame();  // the 182nd frame
  EXPECT_EQ(scene.fadeOut, 1);
  EXPECT_EQ(scene.fadeIn, 0);
  EXPECT_EQ(game_->mapScene->menu.messageWindow, 0);
  scene.fadeOut = 0;
  for (int frame = 0; frame < 181; ++frame) game_->GameOverStateFrame();
  EXPECT_EQ(scene.fadeOut, 0);  // the counter started again from 0
  game_->GameOverStateFrame();
  EXPECT_EQ(scene.fadeOut, 1);
}

// The field's end request leaves the picture fully covered: it fades in, shows, fades out,
// and the title returns 364 frames after the game over began, with the counter at 0 again.
TEST_F(GameFramesTest, GameOverReturnsToTheTitle364FramesAfterItBegan) {
  SceneState& scene = game_->mapScene->scene;
  for (int round = 0; round < 2; ++round) {
    scene.gameState = GS_GAME_OVER;
    scene.fadeAlpha = 255;
    scene.fadeIn = 1;
    scene.fadeOut = 0;
    int frames = 0;
    while (scene.gameState == GS_GAME_OVER && frames < 1000) {
      game_->GameOverStateFrame();
      ++frames;
    }
    EXPECT_EQ(frames, 364) << "round " << round;
    EXPECT_EQ(scene.gameState, GS_TITLE);
    EXPECT_EQ(scene.fadeAlpha, 255);
    EXPECT_EQ(game_->frame.gameOver.timer, 0);
  }
}

TEST_F(GameFramesTest, TitleTextureFailureIsShownOnceWhileItLasts) {
  std::unique_ptr<CDx_Gr> graphics = std::move(game_->graphics);
  // a texture step with no renderer fails in every frame
  for (int frame = 0; frame < 5; ++frame) game_->TitleStateFrame();
  game_->graphics = std::move(graphics);
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_EQ(host_->messageBoxes()[0].text, u"失敗しました。4");
  EXPECT_EQ(host_->messageBoxes()[0].title, u"Error");
}

}  // namespace
