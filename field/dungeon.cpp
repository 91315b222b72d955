#include "field/dungeon.h"

#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/system.h"
#include "field/area_table.h"
#include "world/map_scene_entity.h"

int CDungeon::PlayAreaBgm(unsigned mapNumber) {
  System& system = records_.system;
  SceneState& scene = records_.mapScene.scene;
  const AreaRow* area = mapNumber <= 0x7FFFFFFFu ? FindArea(static_cast<int>(mapNumber)) : nullptr;
  if (area == nullptr) {
    // A map of no area keeps the last area's values and music, but still fades in and
    // gives control back (otherwise the screen would stay dark with the player frozen).
    system.bgmPrevNumber = system.bgmNumber;
    RestartBgm(system.bgmNumber);
    scene.areaSetupPending = 0;
    return 1;
  }
  scene.encountersOn = area->encountersOn;
  scene.battleBackground = area->battleBackground;
  system.bgmPrevNumber = system.bgmNumber;
  system.bgmNumber = area->music;
  RestartBgm(area->music);
  scene.areaSetupPending = 0;
  return 1;
}

int CDungeon::RestartBgm(int musicNumber) {
  System& system = records_.system;
  SceneState& scene = records_.mapScene.scene;
  const bool changed = system.bgmNumber != system.bgmPrevNumber || system.bgmRestart == 1;
  if (changed && system.soundMode == SOUND_OGG) RewindOggSlot(musicNumber);
  system.bgmRestart = 0;
  scene.fadeOut = 0;
  scene.fadeIn = 1;
  scene.playerControl = 1;
  return 1;
}
