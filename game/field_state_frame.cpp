// The frame of GS_FIELD: the player's input and collision, the area set-up, the random
// encounter countdown, the story events, the objects' movement, the fades, the draw order,
// the battle start, the map and objects, the end request, the windows and the fade quad.
#include <algorithm>
#include <array>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture_slots.h"
#include "engine/input_state.h"
#include "engine/random/random.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "field/dungeon.h"
#include "field/object_view.h"
#include "field/people.h"
#include "field/story_events.h"
#include "field/tile_map_view.h"
#include "game/game.h"
#include "menu/menu_zodx.h"
#include "world/battle_record/battle_scene_entity.h"
#include "world/map_scene_entity.h"
#include "world/textures/texture_set.h"

namespace {

constexpr int kAnimTickPeriod = 48;

bool IsOpenOrOpening(int window) { return window >= 1 && window <= 8; }

bool OnScreen(const ObjectEntry& o, const System& system) {
  return o.screenX >= -96 && o.screenX < system.viewWidth + 96 && o.screenY >= -240 &&
         o.screenY < system.viewHeight + 240;
}

// The countdown moves once per cell the player arrives on in an area with encounters; a
// battle is asked for on the 40th to 49th arrival, never on an area set-up frame or just
// after a map change.
void CountEncounterStep(SceneState& scene, bool areaSetupFrame) {
  if (scene.encountersOn != 1 || scene.encounterArmed != 0) return;
  if (scene.stepCounterArmed == 0) {
    RandomEngine engine = CreateRandomEngine();
    scene.stepsLeft = RandomInt(engine, 40, 49);
    scene.stepCounterArmed = 1;
  }
  if (!areaSetupFrame) scene.stepsLeft -= 1;
  if (scene.stepsLeft <= 0) {
    scene.stepCounterArmed = 0;
    // A count that runs out just after a map change asks for nothing and leaves nothing
    // pending: a pending encounter holds every talk until a battle begins, which in a town
    // would be never.
    if (scene.previousMap == scene.currentMap && !areaSetupFrame) {
      scene.encounterPending = 1;
      scene.battleRequest = 1;
    }
  }
  scene.encounterArmed = 1;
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

int BattleMusic(int eventBattleKind) {
  if (eventBattleKind == 2) return BGM_EVENT_BATTLE_A;
  if (eventBattleKind == 3) return BGM_EVENT_BATTLE_B;
  return BGM_BATTLE;
}

// Fades out, then switches to the battle's music and state.
void StartBattleWhenDue(System& system, MapSceneEntity& world) {
  SceneState& scene = world.scene;
  if (scene.battleRequest != 1 && scene.eventBattleKind < 1) return;
  scene.playerControl = 0;
  if (scene.fadeAlpha == 0) {
    scene.fadeOut = 1;
    scene.fadeIn = 0;
    return;
  }
  if (scene.fadeAlpha != 255) return;
  system.bgmFieldNumber = system.bgmNumber;
  const int music = BattleMusic(scene.eventBattleKind);
  system.bgmNumber = music;
  RewindOggSlot(music);
  world.ClearMenuState();
  if (scene.eventBattleKind == 0) {
    scene.randomBattle = 1;
    scene.troopId = 0;
  }
  system.bgmRestart = 0;
  scene.battleRequest = 0;
  scene.fadeAlpha = 255;
  scene.fadeOut = 0;
  scene.fadeIn = 1;
  scene.eventBattleKind = 0;
  scene.playerControl = 1;
  scene.encounterPending = 0;
  scene.gameState = GS_BATTLE;
}

// Game over or the title, once the screen is fully faded out: the world is reset once.
void EndWhenFadedOut(Game& game) {
  SceneState& scene = game.mapScene->scene;
  const int end = scene.endRequest;
  if ((end != END_GAME_OVER && end != END_TITLE) || scene.fadeAlpha != 255) return;
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  game.mapScene->mapCells.Release();
  game.system->bgmNumber = 0;
  game.system->bgmRestart = 0;
  scene.currentMap = 0;
  scene.previousMap = 0;
  game.battleScene->Reset();
  game.mapScene->Reset();
  game.mapScene->ClearMenuState();
  scene.gameState = end == END_GAME_OVER ? GS_GAME_OVER : GS_TITLE;
  scene.fadeIn = 1;
  scene.endRequest = 0;
  scene.fadeOut = 0;
  scene.fadeAlpha = 255;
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
  ObjectEntry& player = world.objects[0];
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

  // A map change waiting for its area set-up (a warp) drops the old map's random battle,
  // and with it the pending encounter that would hold the new map's talks.
  if (scene.areaSetupPending == 1 && scene.battleRequest == 1) {
    scene.battleRequest = 0;
    scene.encounterPending = 0;
  }
  if (CObjectZoDX::StandsOnCell(player)) StartBattleWhenDue(sys, world);

  map.DrawMap(0);
  for (int n = 0; n < kObjectCount; ++n) objects.DrawObject(n, frame.field.fieldAnimTick);
  map.DrawMap(1);

  if (scene.choiceRequested != 0 && world.message.textComplete != 0 && world.message.pagesLeft == 1) {
    windows.UpdateChoiceWindow();
  }

  EndWhenFadedOut(*this);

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
