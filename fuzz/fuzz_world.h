// One world record shared by the runs of a fuzz target (it is too big to build per input).
#pragma once

#include "engine/system.h"
#include "world/map_scene_entity.h"

inline MapSceneEntity& FuzzWorld() {
  static MapSceneEntity* world = new MapSceneEntity();
  return *world;
}

inline System& FuzzSystem() {
  static System* system = new System();
  return *system;
}
