// A Game for a test, with its records deleted at the end as the shell's clean-up does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "world/battle_record/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "game/game.h"
#include "platform/path.h"
#include "world/map_scene_entity.h"
#include "world/settings/settings_files.h"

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

// Makes the renderer's device as the start-up does, from the game's folder (where the
// shader files are); the current folder is restored.
inline bool InitGraphicsInGameFolder(Game& game) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(TESVI_GAME_DIR);
  const bool ready = game.graphics->Init();
  std::filesystem::current_path(previous);
  return ready;
}

// Points the game at a data folder as the settings leave it: no sound, the glyph font 1.
inline void UseDataFolder(Game& game, const std::filesystem::path& data) {
  SetBufferText(game.system->dataDir, platform::FromUtf8(data.string() + "/"));
  game.system->soundMode = SOUND_NONE;
  game.system->glyphFont = 1;  // as the settings reader always sets it
}

}  // namespace world_test
