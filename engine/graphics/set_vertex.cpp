/*
 * Copies three records from g_game at construction and forwards each sprite to the copied
 * renderer, or drops it when there is none.
 */
#include "engine/graphics/set_vertex.h"

#include "engine/graphics/sprite_renderer.h"
#include "world/game.h"

CSetVerTex::CSetVerTex()
    : graphics_(g_game != nullptr ? g_game->graphics : nullptr),
      system_(g_game != nullptr ? g_game->system : nullptr),
      mapScene_(g_game != nullptr ? g_game->mapScene : nullptr) {}

int CSetVerTex::Draw(const SpriteParams* params) {
  (void)system_;
  (void)mapScene_;
  if (graphics_ != nullptr) graphics_->DrawSprite(params);
  return 1;
}
