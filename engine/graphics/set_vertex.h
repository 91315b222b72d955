// A small forwarder some screens use to queue sprites with the game's renderer.
#pragma once

#include "engine/graphics/sprite_params.h"

class CDx_Gr;
class System;
class MapSceneEntity;

class CSetVerTex {
 public:
  CSetVerTex();  // copies the records from g_game
  virtual ~CSetVerTex() = default;

  // Queues the sprite with g_game's renderer; returns 1.
  int Draw(const SpriteParams* params);

 private:
  CDx_Gr* graphics_;
  System* system_;
  MapSceneEntity* mapScene_;
};
