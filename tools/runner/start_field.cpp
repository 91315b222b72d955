/*
 * Resets the world, loads a map's scenario and only then switches the scene to GS_FIELD; the
 * battle request just writes scene fields for the running game to act on.
 */
#include "tools/runner/start_field.h"

#include "engine/system.h"
#include "game/game.h"
#include "world/map_scene_entity.h"

bool StartFieldAsNewGame(Game& game, int map, int x, int y) {
  MapSceneEntity& world = *game.mapScene;
  System& system = *game.system;
  SceneState& scene = world.scene;
  world.NewGame();
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  world.mapCells.Release();
  system.playFramesLow = 0;
  system.playFramesHigh = 0;
  world.objects[0].worldX = x;
  world.objects[0].worldY = y;
  system.bgmRestart = 0;
  scene.reloadPending = 0;
  scene.currentMap = map;
  scene.previousMap = map;
  // A failed load returns before GS_FIELD is set, but NewGame and the position and map writes
  // above have already taken effect.
  if (!game.LoadScenarioByNumber(map)) return false;
  world.ClearMenuState();
  scene.gameState = GS_FIELD;
  game.LoadCharacterStats();
  // The title has faded out before its new game begins; the field fades in from there.
  scene.fadeAlpha = 255;
  scene.fadeOut = 0;
  scene.fadeIn = 1;
  scene.titleCursor = 0;
  system.bgmFadeIn = 1;
  return true;
}

void RequestEventBattle(Game& game, int troop) {
  SceneState& scene = game.mapScene->scene;
  scene.randomBattle = 0;
  scene.troopId = troop;
  scene.eventBattleKind = 2;
}
