/*
 * Hands out engines seeded from one process-wide source and draws bounded integers from them. An
 * injected function supplies the seeds while one is set; otherwise a long-lived engine does,
 * seeded from the clock on first use unless SeedRandomSource ran earlier.
 */
#include "engine/random/random.h"

#include <utility>

#include "platform/platform.h"

namespace {

struct SeedSource {
  std::function<uint32_t()> injected;
  RandomEngine engine;  // the default source: one long-lived engine that hands out seeds
  bool seeded = false;
};

SeedSource& Source() {
  static SeedSource source;
  return source;
}

}  // namespace

uint32_t RandomSeedFromClock(int64_t calendarSeconds, uint32_t threadId, uint32_t processId) {
  return static_cast<uint32_t>(static_cast<uint64_t>(calendarSeconds) + threadId + processId);
}

void SetRandomSeedSource(std::function<uint32_t()> source) {
  Source().injected = std::move(source);
}

void SeedRandomSource(uint32_t seed) {
  Source().engine.seed(seed);
  Source().seeded = true;
}

RandomEngine CreateRandomEngine() {
  SeedSource& source = Source();
  if (source.injected) return RandomEngine(source.injected());
  if (!source.seeded) {
    platform::Host& host = platform::Current();
    SeedRandomSource(RandomSeedFromClock(host.CalendarSeconds(), host.WindowThreadId(),
                                         host.WindowProcessId()));
  }
  return RandomEngine(static_cast<uint32_t>(source.engine()));
}

int RandomInt(RandomEngine& engine, int lo, int hi) {
  return RandomIntFromDraws([&engine] { return engine(); }, lo, hi);
}

int VaryAmount(RandomEngine& engine, int e) {
  if (e < 1) return e;
  // For e = 100 the draw 0..99 gives 0..3 after the division, less 1, so the result is 99..102. Up
  // to e = 32 the amount is unchanged, though a draw is still used up.
  return e + RandomInt(engine, 0, e - 1) / 32 - e / 64;
}
