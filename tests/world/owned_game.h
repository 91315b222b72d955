// A Game for a test, with its records deleted at the end as the shell's clean-up does.
#pragma once

#include <memory>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "game/game.h"
#include "world/map_scene_entity.h"

namespace world_test {

struct GameDeleter {
  void operator()(Game* game) const {
    game->audio->CloseMusicSlots();
    game->DeleteRecords();
    delete game;
  }
};

using OwnedGame = std::unique_ptr<Game, GameDeleter>;

inline OwnedGame MakeGame() { return OwnedGame(new Game()); }

}  // namespace world_test
