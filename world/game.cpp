#include "world/game.h"

#include "battle/battle_scene_entity.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_set.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "platform/platform.h"
#include "world/map_scene_entity.h"

Game* g_game = nullptr;

Game::Game() {
  system = new System();
  mapScene = new MapSceneEntity();
  battleScene = new BattleSceneEntity();
  graphics = new CDx_Gr();
  input = new CXi();
  audio = new CXa2();
}

Game::~Game() = default;

int Game::TitleStateFrame() {
  CReSur textures(graphics, system, mapScene);
  if (!textures.Reload(0)) {
    // Nothing else this frame: the last picture is drawn again.
    if (!titleTextureMessageShown) {
      platform::Current().ShowMessageBox(u"失敗しました。4", u"Error");
      titleTextureMessageShown = true;
    }
    return 1;
  }
  titleTextureMessageShown = false;
  graphics->ClearBatch();
  // The title screen's drawing and input, the fades and the overlays join here.
  return 1;
}

int Game::BattleStateFrame() {
  graphics->ClearBatch();
  // Set-up, commands, background, sequencer, actions, damage, sprites, results, windows,
  // fades and overlays join here in that order.
  return 1;
}

int Game::FieldStateFrame() { return 1; }

int Game::GameOverStateFrame() {
  graphics->ClearBatch();
  // The game-over picture, the fades, the overlays and the timer back to the title join here.
  return 1;
}
