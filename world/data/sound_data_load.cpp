#include "world/data/sound_data_load.h"

#include <string>
#include <vector>

#include "engine/sound/load_snd.h"
#include "engine/sound/ogg_file.h"
#include "engine/sound/ogg_slot.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_file_jobs.h"
#include "engine/sound/sound_report.h"
#include "engine/data_path.h"
#include "engine/system.h"
#include "platform/path.h"
#include "world/map_scene_entity.h"

namespace {

// Row `row` of the sound list as a path in the data folder; false (with a message in the
// report) when the row names nothing or a name that would leave the data folder.
bool SoundPath(const System& system, const MapSceneEntity& world, int row, std::u16string& path,
               SoundReport& report) {
  const std::u16string_view name = world.soundList[row].Name();
  if (name.empty()) {
    report.Error("Row " + std::to_string(row) + " of the sound list names no file\n");
    return false;
  }
  if (!platform::IsContainedRelativeName(name)) {
    ReportNotContained(name, report);
    return false;
  }
  path = DataFilePath(system, name);
  return true;
}

// The effects in row order: voice, messages, buffer. False at the first row that fails.
bool TakeEffects(std::vector<EffectFileJob>& effects, CXa2& audio) {
  for (int j = 0; j < kSoundEffects; ++j) {
    EffectFileJob& job = effects[j];
    if (!job.path.empty() && !audio.CreateSeVoice(j)) return false;
    job.report.Tell();
    if (!job.ok || !audio.InstallSe(j, job.effect)) return false;
  }
  return true;
}

// The music slots in row order: messages, loop points. The number of slots taken.
int TakeMusic(std::vector<MusicFileJob>& music, System& system) {
  for (int n = 0; n < kMusicNumbers; ++n) {
    MusicFileJob& job = music[n];
    job.report.Tell();
    if (!job.ok) return n;
    system.loopStart[n] = job.loop.loopStart;
    system.loopLength[n] = job.loop.loopLength;
  }
  return kMusicNumbers;
}

}  // namespace

bool LoadSoundData(System& system, MapSceneEntity& world, CXa2& audio) {
  if (!system.SoundOn()) return true;
  // Every file is opened at once on a few threads; what they found is then taken row by
  // row, so the messages and the first failure are those of a load file by file.
  std::vector<EffectFileJob> effects(kSoundEffects);
  std::vector<MusicFileJob> music(kMusicNumbers);
  for (int j = 0; j < kSoundEffects; ++j) {
    EffectFileJob& job = effects[j];
    if (!SoundPath(system, world, kMusicNumbers + j, job.path, job.report)) job.path.clear();
  }
  for (int n = 0; n < kMusicNumbers; ++n) {
    MusicFileJob& job = music[n];
    job.slot = n;
    if (!SoundPath(system, world, n, job.path, job.report)) job.path.clear();
  }
  RunSoundFileJobs(effects, music);

  const int musicTaken = TakeEffects(effects, audio) ? TakeMusic(music, system) : 0;
  if (musicTaken < kMusicNumbers) {
    // The rows after the failing one were never reached: their slots stay closed.
    for (int n = musicTaken; n < kMusicNumbers; ++n) {
      if (music[n].ok) CloseOggSlot(n);
    }
    return false;
  }
  CLoadSnd loader(&audio, &system);
  return loader.CreateBgmVoice() && loader.StartStreamThread();
}
