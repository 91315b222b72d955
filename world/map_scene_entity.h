// The world state and game database in one record (about 25 MB: always on the heap).
// (First cut: only the members the engine needs; the full record follows.)
#pragma once

#include <cstdint>

#include "world/text_rows.h"

struct SceneState {
  int mapWidth = 0;
  int mapHeight = 0;
  uint16_t* mapCells = nullptr;
  int gameState = 1;
  int currentMap = 0;
  int previousMap = 0;
  int reloadPending = 1;
  int partyCount = 5;
  int partyMembers[5] = {};  // character id per party position
  int absent[48] = {};       // per character: 1 = not in the party
};

class MapSceneEntity {
 public:
  MapSceneEntity() = default;
  virtual ~MapSceneEntity() = default;
  MapSceneEntity(const MapSceneEntity&) = delete;
  MapSceneEntity& operator=(const MapSceneEntity&) = delete;

  SceneState* GetSceneState() { return &scene; }
  double* GetCosTable() { return cosTable; }

  char16_t glyphCodes[50000] = {};
  double cosTable[256] = {};
  double sinTable[256] = {};
  FileNameRow soundList[960];           // rows 0..63 music, 64..95 sound effects
  FileNameRow scenarioList[960];        // row 0 map, 1..8 event pages, 9 troops
  FileNameRow loadedTextureNames[960];  // per texture slot, the name last loaded into it
  // These three follow each other: texture slot n (0..543) is named by row n of the three.
  FileNameRow textureNames[160];        // slots 0..159
  FileNameRow mapTextureNames[24];      // slots 160..183
  FileNameRow commonTextureNames[360];  // slots 184..543
  SceneState scene;
};
