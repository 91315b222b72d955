// A Game for a test, with its records deleted at the end as the shell's clean-up does.
#pragma once

#include <memory>

#include "battle/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "world/game.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"
#include "world_test_support.h"

namespace world_test {

struct GameDeleter {
  void operator()(Game* game) const {
    delete[] game->mapScene->scene.mapCells;
    game->mapScene->scene.mapCells = nullptr;
    game->audio->CloseMusicSlots();
    game->DeleteRecords();
    delete game;
  }
};

using OwnedGame = std::unique_ptr<Game, GameDeleter>;

inline OwnedGame MakeGame() { return OwnedGame(new Game()); }

// A test with a headless host and a fresh Game whose data directory is an empty temp
// folder of its own (the test writes the files it needs into dir_).
class GameInTempDirTest : public HeadlessHostFixture {
 protected:
  void SetUp() override {
    HeadlessHostFixture::SetUp();
    game_ = MakeGame();
    SetBufferText(game_->system->dataDir, dir_.GamePath());
  }
  void TearDown() override {
    game_.reset();
    HeadlessHostFixture::TearDown();
  }
  MapSceneEntity& world() { return *game_->mapScene; }

  TempDir dir_;
  OwnedGame game_;
};

}  // namespace world_test
