// The world state and game database in one record.
// (First cut: only the fields the shell needs; the full record follows.)
#pragma once

#include <cstdint>

struct SceneState {
  int mapWidth = 0;
  int mapHeight = 0;
  uint16_t* mapCells = nullptr;
  int gameState = 1;
  int reloadPending = 1;
};

class MapSceneEntity {
 public:
  MapSceneEntity() = default;
  virtual ~MapSceneEntity() = default;
  MapSceneEntity(const MapSceneEntity&) = delete;
  MapSceneEntity& operator=(const MapSceneEntity&) = delete;

  SceneState* GetSceneState() { return &scene; }

  double cosTable[256] = {};
  double sinTable[256] = {};
  SceneState scene;
};
