// The view's window upkeep of the field frame (the windows of the frame drawn, the closed
// menu acknowledged) and the way back to the title (or to the game-over picture) once the
// screen is faded out.
#include "engine/system.h"
#include "menu/menu_zodx.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"

void CMenuZoDX::ReturnToTitle(int gameOver) {
  SceneState& scene = mapScene->scene;
  if (scene.fadeAlpha != 255) return;
  mapScene->mapCells.Release();
  records_.system.bgmNumber = 0;
  records_.system.bgmRestart = 0;
  scene.currentMap = 0;
  scene.previousMap = 0;
  records_.battleScene.Reset();
  mapScene->Reset();
  mapScene->ClearMenuState();
  scene.fadeOut = 0;
  scene.fadeIn = 1;
  scene.endRequest = END_NONE;
  scene.gameState = gameOver != 0 ? GS_GAME_OVER : GS_TITLE;
  scene.fadeAlpha = 255;
}

void CMenuZoDX::AckMenuClosed() {
  MenuState& menu = mapScene->menu;
  if (menu.mainWindow == WIN_CLOSED_HOLD) menu.mainWindow = WIN_CLOSED;
}

int CMenuZoDX::DrawEventWindows() {
  const MenuState& menu = mapScene->menu;
  if (menu.messageWindow >= WIN_OPENING && menu.messageWindow <= WIN_CLOSED_HOLD) DrawMessageWindow();
  if (menu.mainWindow >= WIN_OPENING && menu.mainWindow <= WIN_CLOSED_HOLD) DrawFieldMenu();
  return 1;
}
