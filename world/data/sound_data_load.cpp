#include "world/data/sound_data_load.h"

#include <cstdio>
#include <string>

#include "engine/sound/load_snd.h"
#include "engine/sound/ogg_file.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/data_path.h"
#include "engine/system.h"
#include "platform/path.h"
#include "world/map_scene_entity.h"

namespace {

// Row `row` of the sound list as a path in the data folder; false (with a message) when
// the name would leave the data folder.
bool SoundPath(const System& system, const MapSceneEntity& world, int row, std::u16string& path) {
  const std::u16string_view name = world.soundList[row].Name();
  if (name.empty()) {
    std::fprintf(stderr, "Row %d of the sound list names no file\n", row);
    return false;
  }
  if (!platform::IsContainedRelativeName(name)) {
    PrintNotContained(name);
    return false;
  }
  path = DataFilePath(system, name);
  return true;
}

}  // namespace

bool LoadSoundData(System& system, MapSceneEntity& world, CXa2& audio) {
  if (!system.SoundOn()) return true;
  std::u16string path;
  for (int j = 0; j < kSoundEffects; ++j) {
    if (!SoundPath(system, world, kMusicNumbers + j, path) || !audio.LoadOggSe(j, path)) {
      return false;
    }
  }
  for (int n = 0; n < kMusicNumbers; ++n) {
    if (!SoundPath(system, world, n, path) || !OpenOggSlot(system, n, path)) return false;
  }
  CLoadSnd loader(&audio, &system);
  return loader.CreateBgmVoice() && loader.StartStreamThread();
}
