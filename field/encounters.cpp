/*
 * Counts steps down to a random encounter, withdraws one overtaken by a map change, and carries a
 * due battle through the fade into GS_BATTLE. The count raises battleRequest, while an event
 * battle arrives through eventBattleKind and needs no count.
 */
#include "field/encounters.h"

#include "engine/random/random.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "world/game_state.h"
#include "world/map_scene_entity.h"

namespace {

int BattleMusic(int eventBattleKind) {
  if (eventBattleKind == 2) return BGM_EVENT_BATTLE_A;
  if (eventBattleKind == 3) return BGM_EVENT_BATTLE_B;
  return BGM_BATTLE;
}

}  // namespace

void CountEncounterStep(SceneState& scene, bool areaSetupFrame) {
  // encounterArmed is set at the end, so further calls count nothing until it is cleared
  // elsewhere.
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

// Both flags fall together, since a pending encounter without a request would go on holding every
// talk.
void DropBattleOfOldMap(SceneState& scene) {
  if (scene.areaSetupPending == 1 && scene.battleRequest == 1) {
    scene.battleRequest = 0;
    scene.encounterPending = 0;
  }
}

void StartBattleWhenDue(System& system, MapSceneEntity& world) {
  SceneState& scene = world.scene;
  if (scene.battleRequest != 1 && scene.eventBattleKind < 1) return;
  scene.playerControl = 0;
  // Meant to be called repeatedly: alpha 0 starts the fade-out, values between just wait, and 255
  // lets the switch below happen.
  if (scene.fadeAlpha == 0) {
    scene.fadeOut = 1;
    scene.fadeIn = 0;
    return;
  }
  if (scene.fadeAlpha != 255) return;
  // Saves the field music before the battle music overwrites bgmNumber.
  system.bgmFieldNumber = system.bgmNumber;
  const int music = BattleMusic(scene.eventBattleKind);
  system.bgmNumber = music;
  RewindOggSlot(music);
  world.ClearMenuState();
  // Must run before eventBattleKind is cleared below; an event battle keeps its troopId.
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
