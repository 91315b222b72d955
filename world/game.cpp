#include "world/game.h"

#include "battle/battle_scene_entity.h"
#include "engine/input/input.h"
#include "engine/sound/sound.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/system.h"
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

int Game::BattleStateFrame() { return 1; }

int Game::FieldStateFrame() { return 1; }

int Game::GameOverStateFrame() { return 1; }
