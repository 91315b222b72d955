// Making the whole set of music and effects on a few threads; each item is independent, so
// the result does not depend on how the work is shared out.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "tools/audio/audio_maker.h"

namespace tesvi::audio {
namespace {

// Runs job(i) for i in [0, count) on up to four threads; the first exception is rethrown.
void RunShared(int count, const std::function<void(int)>& job) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const int threads = static_cast<int>(std::min(4u, hardware));
  std::atomic<int> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  auto worker = [&] {
    for (int i = next++; i < count; i = next++) {
      try {
        job(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

std::vector<MusicTrack> MakeAllMusicTracks() {
  std::vector<MusicTrack> tracks(kMusicCount);
  RunShared(kMusicCount, [&tracks](int i) {
    tracks[static_cast<size_t>(i)] = MakeMusicTrack(i);
  });
  return tracks;
}

std::vector<std::vector<uint8_t>> MakeAllEffectFiles() {
  std::vector<std::vector<uint8_t>> files(kEffectCount);
  RunShared(kEffectCount, [&files](int i) {
    files[static_cast<size_t>(i)] = EncodeOggVorbis(RenderEffect(i));
  });
  return files;
}

}  // namespace tesvi::audio
