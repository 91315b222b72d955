#include "world/scenario/actor_screen_pos.h"

#include "engine/system.h"
#include "world/map_scene_entity.h"

void ComputeActorScreenPos(const System& system, MapSceneEntity& world, int object) {
  if (object < 0 || object >= kObjectCount) return;
  const ObjectEntry& player = world.objects[kPlayerObject];
  ObjectEntry& target = world.objects[object];
  const int viewW = system.viewWidth;
  const int viewH = system.viewHeight;
  const int hw = viewW / 2;
  const int hh = viewH / 2;
  const int mw = world.mapCells.Width() * 48;
  const int mh = world.mapCells.Height() * 48;
  const int px = player.worldX;
  const int py = player.worldY;

  int cameraX;
  if (px <= hw) {
    cameraX = 0;
  } else if (px < mw - hw) {
    cameraX = px - hw;
  } else {
    cameraX = mw - viewW - 96;
  }
  target.screenX = target.worldX - cameraX;

  int cameraY;
  if (py <= hh) {
    cameraY = 24;
  } else if (py < mh - hh) {
    cameraY = py - hh - 24;
  } else {
    cameraY = mh - viewH - 72;
  }
  // In the follow zone the object sits where the player's row is centred (a half cell lower
  // than the camera's origin suggests); at the edges the camera origin itself applies.
  target.screenY = (py > hh && py < mh - hh) ? target.worldY - py + hh : target.worldY - cameraY;
  target.cameraX = cameraX;
  target.cameraY = cameraY;
}
