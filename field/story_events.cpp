// The story events' frame: the page switches by the story flags and the warps between maps.
// The talks, chests, shops, the inn and the boss battles are in story_sequences.cpp.
#include "field/story_events.h"

#include <iterator>

#include "engine/input_state.h"
#include "engine/system.h"
#include "menu/talk_window.h"
#include "world/map_scene_entity.h"
#include "world/scenario/scenario_load.h"

namespace {

// The door opens (animation kind 2) and stands open (0) halfway through its timer, and shows
// closed again (1) on the new map's load.
constexpr int kDoorOpening = 2, kDoorOpen = 0, kDoorClosed = 1;
constexpr int kChestShownOpen = 1;
constexpr int kCell = 48;
constexpr int kPatternDone = 65;

// A step begun on the cell this frame is called off before it moves the player.
void KeepOnCell(ObjectEntry& player) {
  if (player.worldX % kCell != 0 || player.worldY % kCell != 0) return;
  player.dirX = 0;
  player.dirY = 0;
  player.stepProgress = kCell;
  player.stepIndex = kPatternDone;
}

ObjectPage& PageOf(MapSceneEntity& world, int object) { return world.objects[object].pages[0]; }

void SetUnlessUnchanged(int& field, int value) {
  if (value != story::kUnchanged) field = value;
}

}  // namespace

int CEvent001::Update() {
  events_.touchedObject = records_.mapScene.message.speakerObject;
  ApplyPageSwitches();
  if (!RunWarps()) return 0;
  for (int row = 0; row < static_cast<int>(std::size(story::kTalks)); ++row) RunTalk(row);
  for (int row = 0; row < static_cast<int>(std::size(story::kChests)); ++row) RunChest(row);
  for (int row = 0; row < static_cast<int>(std::size(story::kShops)); ++row) RunShop(row);
  for (int row = 0; row < static_cast<int>(std::size(story::kBossBattles)); ++row) RunBoss(row);
  RunInn();
  return 1;
}

int CEvent001::RequestMapReload() {
  SceneState& scene = records_.mapScene.scene;
  scene.objectReset = 1;
  scene.areaSetupPending = 1;
  // The map's cells are replaced by the next load, which keeps them when it fails.
  return 1;
}

void CEvent001::StartEventBattle(int kind, int /*unused*/, int troop) {
  SceneState& scene = records_.mapScene.scene;
  scene.eventBattleKind = kind;
  scene.randomBattle = 0;
  scene.troopId = troop;
}

bool CEvent001::Holds(story::FlagIs condition) const {
  if (condition.Always()) return true;
  if (condition.flag >= kEventFlagCount) return false;
  return records_.mapScene.scene.eventFlags[condition.flag] == condition.value;
}

void CEvent001::ApplyPageSwitches() {
  MapSceneEntity& world = records_.mapScene;
  const int map = world.scene.currentMap;
  for (const story::PageSwitch& change : story::kPageSwitches) {
    if (change.map != map || !Holds(change.when)) continue;
    for (int object = change.objects.first; object <= change.objects.last; ++object) {
      ObjectPage& page = PageOf(world, object);
      SetUnlessUnchanged(page.sprite, change.sprite);
      SetUnlessUnchanged(page.noShadow, change.noShadow);
      SetUnlessUnchanged(page.talkable, change.talkable);
      SetUnlessUnchanged(page.trigger, change.trigger);
      SetUnlessUnchanged(page.npcMode, change.npcMode);
      SetUnlessUnchanged(page.npcFacing, change.npcFacing);
    }
  }
  for (const story::Chest& chest : story::kChests) {
    if (chest.map == map && world.scene.eventFlags[chest.flag] == 1) {
      PageOf(world, chest.object).animKind = kChestShownOpen;
    }
  }
}

bool CEvent001::RunWarps() {
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  const int touched = events_.touchedObject;
  if (touched != events_.refusedWarpObject || scene.currentMap != events_.refusedWarpMap) {
    events_.refusedWarpMap = 0;
    events_.refusedWarpObject = 0;
  }
  for (const story::Warp& warp : story::kWarps) {
    if (warp.map != scene.currentMap || !warp.touched.Holds(touched)) continue;
    if (events_.refusedWarpObject != 0) return true;
    if (warp.kind == story::WarpKind::kTouch) {
      // The player stays on the exit while the screen fades: a step off it (a key for another
      // way pressed as he arrived) would lose the warp and leave the screen black for good.
      KeepOnCell(world.objects[kPlayerObject]);
      scene.fadeOut = 1;
      scene.fadeIn = 0;
      scene.playerControl = 0;
      if (scene.fadeAlpha == 255) return Arrive(warp);
      return true;
    }
    // A door: it opens over the timer, then the screen fades out.
    ObjectPage& door = PageOf(world, touched);
    world.menu.messageWindow = WIN_CLOSED;
    world.menu.mainWindow = WIN_CLOSED;
    if (scene.eventTimer < scene.eventTimerLimit) ++scene.eventTimer;
    if (scene.eventTimer > 0) door.animKind = kDoorOpening;
    if (scene.eventTimer >= scene.eventTimerLimit / 2 - 1) door.animKind = kDoorOpen;
    // At the last count or after it: the timer stops at its limit while the fade runs.
    if (scene.eventTimer >= scene.eventTimerLimit - 1) {
      scene.fadeOut = 1;
      scene.fadeIn = 0;
      scene.playerControl = 0;
      if (scene.fadeAlpha == 255) {
        door.animKind = kDoorClosed;
        scene.eventTimer = 0;
        return Arrive(warp);
      }
    }
    return true;
  }
  return true;
}

bool CEvent001::Arrive(const story::Warp& warp) {
  MapSceneEntity& world = records_.mapScene;
  SceneState& scene = world.scene;
  ObjectEntry& player = world.objects[kPlayerObject];
  const int fromMap = scene.currentMap, fromPrevious = scene.previousMap;
  const int fromX = player.worldX, fromY = player.worldY, fromFacing = player.facing;
  const int fromObject = events_.touchedObject;

  RequestMapReload();
  player.worldX = warp.x;
  player.worldY = warp.y;
  scene.currentMap = warp.target;
  if (warp.setsPreviousMap) scene.previousMap = warp.target;
  if (warp.facesDown) player.facing = FACE_DOWN;
  events_.touchedObject = 0;
  const ScenarioLoad load = LoadScenarioByNumberTelling(records_, warp.target);
  if (load == ScenarioLoad::kLoaded) return true;
  // The new map's cells and people are in force, only a picture is missing: he stands on it
  // where the warp put him, and the area set-up fades the screen in and gives him control.
  if (load == ScenarioLoad::kNewMapTexturesFailed) return false;

  // The old map is still loaded: the player stays on it, the area set-up fades the screen
  // back in and gives him control, and this exit is not tried again while he stands on it.
  scene.currentMap = fromMap;
  scene.previousMap = fromPrevious;
  player.worldX = fromX;
  player.worldY = fromY;
  player.facing = fromFacing;
  events_.refusedWarpMap = fromMap;
  events_.refusedWarpObject = fromObject;
  return false;
}

bool CEvent001::StartPressed(int object, bool needsTalkable) const {
  const MapSceneEntity& world = records_.mapScene;
  if (object != events_.touchedObject || object < 1 || object >= kObjectCount) return false;
  if (needsTalkable && world.objects[object].pages[0].talkable != 1) return false;
  return (records_.system.input.buttonsHeld & BTN_CONFIRM) != 0 && world.menu.messageWindow == WIN_CLOSED &&
         world.scene.playerContact == 1 && world.scene.encounterPending == 0;
}

bool CEvent001::TalkClosed(const EventSequence& sequence) const {
  const int window = records_.mapScene.menu.messageWindow;
  return sequence.opened && (window == WIN_CLOSED_HOLD || window == WIN_CLOSED);
}

void CEvent001::OpenTalk(EventSequence& sequence, bool withChoice) {
  MapSceneEntity& world = records_.mapScene;
  world.menu.messageWindow = WIN_OPENING;
  if (withChoice) {
    world.menu.memberWindow = WIN_OPENING;
    world.scene.choiceRequested = 1;
  }
  sequence.opened = true;
}

void CEvent001::Show(int text, int pages, int hasChoice, int autoClose) {
  ShowEventMessage(records_, menus_, text, pages, hasChoice, autoClose);
}

void CEvent001::CloseChoiceWindow() {
  MenuState& menu = records_.mapScene.menu;
  menu.memberWindow = WIN_CLOSED;
  menu.windowCounter[COUNTER_MEMBER] = 0;
  menu.memberCursor = 0;
}
