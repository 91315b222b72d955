#include "tools/datamaker/sound_files.h"

#include "tools/audio/audio_maker.h"

namespace datamaker {

std::vector<SoundFile> MakeSoundFiles() {
  namespace audio = tesvi::audio;
  std::vector<SoundFile> files;
  for (int n = 0; n < audio::kMusicCount; ++n) {
    audio::MusicTrack track = audio::MakeMusicTrack(n);
    files.push_back({audio::MusicFileName(n), std::move(track.ogg), audio::MakeLoopFile(track.loop)});
  }
  for (int n = 0; n < audio::kEffectCount; ++n)
    files.push_back({audio::EffectFileName(n), audio::EncodeOggVorbis(audio::RenderEffect(n)), {}});
  return files;
}

}  // namespace datamaker
