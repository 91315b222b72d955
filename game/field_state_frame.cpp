// The frame of GS_FIELD: the player's input and collision, the area set-up, the random
// encounter countdown, the story events, the objects' movement, the fades, the draw order,
// the battle start, the map and objects, the end request, the windows and the fade quad.
#include <algorithm>
#include <array>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input_state.h"
#include "engine/system.h"
#include "field/dungeon.h"
#include "field/encounters.h"
#include "field/end_request.h"
#include "field/object_view.h"
#include "field/people.h"
#include "field/story_events.h"
#include "field/tile_map_view.h"
#include "game/game.h"
#include "menu/menu_zodx.h"
#include "world/map_scene_entity.h"
#include "world/textures/texture_set.h"

namespace {

constexpr int kAnimTickPeriod = 48;

bool IsOpenOrOpening(int window) { return window >= 1 && window <= 8; }

bool OnScreen(const ObjectEntry& o, const System& system) {
  return o.screenX >= -96 && o.screenX < system.viewWidth + 96 && o.screenY >= -240 &&
         o.screenY < system.viewHeight + 240;
}

// Objects further down the screen are drawn later; equal heights keep the objects' order.
void SortDrawOrder(MapSceneEntity& world) {
  struct Pair {
    int index, key;
  };
  std::array<Pair, kObjectCount> pairs;
  for (int o = 0; o < kObjectCount; ++o) pairs[o] = {o, world.objects[o].worldY};
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  for (int n = 0; n < kObjectCount; ++n) {
    world.objects[n].drawIndex = pairs[n].index;
    world.objects[n].drawKey = pairs[n].key;
  }
}

}  // namespace

int Game::FieldStateFrame() {
  const Records views = records();
  System& sys = *system;
  MapSceneEntity& world = *mapScene;
  SceneState& scene = world.scene;
  MenuState& menu = world.menu;
  CDungeon dungeon(views);
  CEvent001 events(views, frame.events, frame.menus);
  CMenuZoDX windows(views, frame.menus);
  CBGZoDX map(views, frame.field);
  CObjectZoDX objects(views);
  graphics->ClearBatch();
  CReSur textures(graphics.get(), system.get(), mapScene.get());
  if (!textures.LoadLeaderSheet()) return 0;

  // The player's step.
  ObjectEntry& player = world.objects[kPlayerObject];
  if (!CObjectZoDX::StandsOnCell(player) || scene.eventTimer != 0) {
    scene.encounterArmed = 0;
    scene.previousMap = scene.currentMap;
  } else {
    windows.UpdateFieldMenu();
    objects.ReadPlayerInput();
    objects.CheckCollision(0);
    map.UpdateCamera();
    bool areaSetupFrame = false;
    if (scene.areaSetupPending == 1) {
      dungeon.PlayAreaBgm(static_cast<unsigned>(scene.currentMap));
      areaSetupFrame = true;
    }
    CountEncounterStep(scene, areaSetupFrame);
  }

  events.Update();

  // The player moves every frame; the map objects' screen positions follow the camera.
  player.baseSpeed = 3;
  player.movePeriod = 1;
  objects.MoveObject(0);
  objects.AnimateWalk(0);
  for (int i = 1; i < kObjectCount; ++i) objects.ScrollObject(i);
  objects.AdvanceClock(0);

  // The map objects.
  for (int i = 1; i < kObjectCount; ++i) {
    world.objects[i].baseSpeed = 1;
    world.objects[i].movePeriod = 1;
  }
  if (scene.objectReset == 1) {
    for (int i = 1; i < kObjectCount; ++i) {
      ObjectEntry& o = world.objects[i];
      o.speed = 1;
      o.tick = o.movePeriod * 48;
      o.stepProgress = 48;
      o.stepIndex = 65;
    }
    scene.objectReset = 0;
  }
  const bool fieldMenuOpen = IsOpenOrOpening(menu.mainWindow);
  for (int i = 1; i < kObjectCount; ++i) {
    ObjectEntry& o = world.objects[i];
    if (CObjectZoDX::StandsOnCell(o)) {
      DecidePersonStep(views, objects, windows, frame.people, i);
    }
    if (OnScreen(o, sys) && !fieldMenuOpen) {
      if (o.movePeriod != 0 && o.tick % o.movePeriod == 0) {
        objects.MoveObject(i);
        objects.AnimateWalk(i);
      }
      objects.AdvanceClock(i);
    }
  }

  UpdateScreenFade();
  UpdateMusicFade();

  SortDrawOrder(world);
  frame.field.fieldAnimTick = (frame.field.fieldAnimTick + 1) % kAnimTickPeriod;

  DropBattleOfOldMap(scene);
  if (CObjectZoDX::StandsOnCell(player)) StartBattleWhenDue(sys, world);

  map.DrawMap(0);
  for (int n = 0; n < kObjectCount; ++n) objects.DrawObject(n, frame.field.fieldAnimTick);
  map.DrawMap(1);

  if (scene.choiceRequested != 0 && world.message.textComplete != 0 && world.message.pagesLeft == 1) {
    windows.UpdateChoiceWindow();
  }

  EndWhenFadedOut(views);

  // A talk window that has closed gives its typewriter textures back once the keys are up.
  windows.ReleaseTextTextures();

  const bool fieldMenuShown = menu.mainWindow >= WIN_OPENING && menu.mainWindow <= WIN_CLOSED_HOLD;
  windows.DrawEventWindows();
  // A return to the title chosen in the menu completes even when the menu was closed
  // before the screen had faded out, so the game is never left dark.
  if (!fieldMenuShown) windows.CompleteFieldMenuTitleReturn();
  // Back on the title, no story sequence of this game is left half-run.
  if (scene.gameState == GS_TITLE) ClearStorySequences();
  windows.AckMenuClosed();

  if (scene.shopOpen != 0) {
    windows.UpdateShop();
    windows.DrawShop();
  }

  UpdateScreenFade();
  UpdateMusicFade();
  objects.DrawFade();
  objects.DrawBorderMasks();
  return 1;
}
