/*
 * Keeps one process-wide seed source and builds a new engine from it on each request. RandomInt
 * maps an engine's 32-bit outputs evenly onto a range, and VaryAmount uses it to spread an amount
 * around its base value.
 */
#include "engine/shell/random.h"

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
  if (hi < lo) return lo;
  // Widening to 64 bits keeps hi - lo from overflowing; the full int range has 2^32 values, which
  // truncates to 0.
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
  if (range == 0) {
    // The full 32-bit range: any output is fine.
    return static_cast<int>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(engine()));
  }
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * range;
  if (static_cast<uint32_t>(product) < range) {
    // Low halves under the threshold are redrawn so each result is equally likely: for range 6 the
    // threshold is 4, and low halves 0..3 are rejected.
    const uint32_t threshold = (0u - range) % range;  // (2^32 - range) mod range
    while (static_cast<uint32_t>(product) < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * range;
    }
  }
  // The high half lies in 0..range - 1; adding it unsigned lets a negative lo wrap to the right
  // value.
  return static_cast<int>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(product >> 32));
}

int VaryAmount(RandomEngine& engine, int e) {
  if (e < 1) return e;
  return e + RandomInt(engine, 0, e - 1) / 32 - e / 64;
}
