/*
 * Turns a finished fade-out with a game-over or title request into a reset world in the matching
 * state, ready to fade in.
 */
#include "field/end_request.h"

#include "engine/system.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"

void EndWhenFadedOut(const Records& records) {
  SceneState& scene = records.mapScene.scene;
  // Copied first, because the next state is chosen from it after the resets.
  const int end = scene.endRequest;
  if ((end != END_GAME_OVER && end != END_TITLE) || scene.fadeAlpha != 255) return;
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  records.mapScene.mapCells.Release();
  records.system.bgmNumber = 0;
  records.system.bgmRestart = 0;
  scene.currentMap = 0;
  scene.previousMap = 0;
  records.battleScene.Reset();
  records.mapScene.Reset();
  records.mapScene.ClearMenuState();
  scene.gameState = end == END_GAME_OVER ? GS_GAME_OVER : GS_TITLE;
  scene.fadeIn = 1;
  // With the request cleared, the next call returns at the guard.
  scene.endRequest = 0;
  scene.fadeOut = 0;
  scene.fadeAlpha = 255;
}
