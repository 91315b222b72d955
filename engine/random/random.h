// Random draws. Every decision builds a fresh engine with CreateRandomEngine and draws from
// it; nothing keeps an engine between decisions.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The 32-bit Mersenne Twister with its published seeding and tempering.
using RandomEngine = std::mt19937;

// A fresh engine. Its seed comes from the process-wide seed source, which is itself seeded
// once from (calendar seconds + window thread id + window process id) mod 2^32, so engines
// made within the same second still differ from one another.
RandomEngine CreateRandomEngine();

// A uniform int in [lo, hi] by multiply-and-reject on one 32-bit output per try.
// An empty range (hi < lo) returns lo without drawing.
int RandomInt(RandomEngine& engine, int lo, int hi);

// The same rule over any source of 32-bit outputs (RandomInt uses it; tests feed it outputs).
template <class Draw>
int RandomIntFromDraws(Draw&& draw, int lo, int hi) {
  if (hi < lo) return lo;
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
  if (range == 0) {
    // The full 32-bit range: any output is fine.
    return static_cast<int>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(draw()));
  }
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(draw())) * range;
  if (static_cast<uint32_t>(product) < range) {
    const uint32_t threshold = (0u - range) % range;  // (2^32 - range) mod range
    while (static_cast<uint32_t>(product) < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(draw())) * range;
    }
  }
  return static_cast<int>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(product >> 32));
}

// The spread of damage and healing: e + RandomInt(0, e - 1) / 32 - e / 64; e itself when e < 1.
int VaryAmount(RandomEngine& engine, int e);

// The seed of the process-wide source from the clock and the main window's ids.
uint32_t RandomSeedFromClock(int64_t calendarSeconds, uint32_t threadId, uint32_t processId);

// Replaces the process-wide seed source (tests). The function returns the seed of each new
// engine. An empty function goes back to the default source, which is seeded on first use.
void SetRandomSeedSource(std::function<uint32_t()> source);
// Seeds the default source from the given seed now (the start-up calls it once the window exists).
void SeedRandomSource(uint32_t seed);
