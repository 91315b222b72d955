#include "engine/sound/sound_file_jobs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/sound/ogg_slot.h"

namespace {

// Decoding is the work; a handful of threads keep the disk and the cores busy without
// crowding a machine that runs other things.
constexpr unsigned kMaxHelpers = 7;

}  // namespace

void RunSoundFileJobs(std::span<EffectFileJob> effects, std::span<MusicFileJob> music) {
  const size_t total = effects.size() + music.size();
  std::atomic<size_t> next{0};
  // Effects first: each is a whole decode, the longest jobs.
  auto work = [&] {
    for (size_t i = next.fetch_add(1); i < total; i = next.fetch_add(1)) {
      if (i < effects.size()) {
        EffectFileJob& job = effects[i];
        if (!job.path.empty()) job.ok = DecodeOggEffect(job.path, job.effect, job.report);
      } else {
        MusicFileJob& job = music[i - effects.size()];
        if (!job.path.empty()) job.ok = OpenOggSlotFile(job.slot, job.path, job.loop, job.report);
      }
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned helpers = std::min({kMaxHelpers, cores - 1, static_cast<unsigned>(total)});
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned h = 0; h < helpers; ++h) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers: the calling thread takes their share
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
}
