/*
 * Gathers the audio maker's output into one list, music first and effects after it, so effect n
 * sits at kMusicCount + n.
 */
#include "tools/datamaker/sound_files.h"

#include "tools/audio/audio_maker.h"

namespace datamaker {

std::vector<SoundFile> MakeSoundFiles() {
  namespace audio = tesvi::audio;
  std::vector<SoundFile> files;
  std::vector<audio::MusicTrack> tracks = audio::MakeAllMusicTracks();
  for (int n = 0; n < audio::kMusicCount; ++n) {
    audio::MusicTrack& track = tracks[static_cast<size_t>(n)];
    // The encoded music is moved out of the track rather than copied; the loop data is a separate
    // member.
    files.push_back({audio::MusicFileName(n), std::move(track.ogg), audio::MakeLoopFile(track.loop)});
  }
  std::vector<std::vector<uint8_t>> effects = audio::MakeAllEffectFiles();
  for (int n = 0; n < audio::kEffectCount; ++n)
    files.push_back({audio::EffectFileName(n), std::move(effects[static_cast<size_t>(n)]), {}});
  return files;
}

}  // namespace datamaker
