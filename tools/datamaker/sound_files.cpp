#include "tools/datamaker/sound_files.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "tools/audio/audio_maker.h"

namespace datamaker {

std::vector<SoundFile> MakeSoundFiles() {
  namespace audio = tesvi::audio;
  const int total = audio::kMusicCount + audio::kEffectCount;
  std::vector<SoundFile> files(static_cast<size_t>(total));
  // Synthesis and encoding take most of the maker's time: a few workers share the files, each
  // writing only its own entries, so the result does not depend on the order they finish in.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int n = next++; n < total; n = next++) {
      SoundFile& file = files[static_cast<size_t>(n)];
      if (n < audio::kMusicCount) {
        audio::MusicTrack track = audio::MakeMusicTrack(n);
        file = {audio::MusicFileName(n), std::move(track.ogg), audio::MakeLoopFile(track.loop)};
      } else {
        const int effect = n - audio::kMusicCount;
        file = {audio::EffectFileName(effect), audio::EncodeOggVorbis(audio::RenderEffect(effect)), {}};
      }
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  return files;
}

}  // namespace datamaker
