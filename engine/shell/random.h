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

// The spread of damage and healing: e + RandomInt(0, e - 1) / 32 - e / 64; e itself when e < 1.
int VaryAmount(RandomEngine& engine, int e);

// The seed of the process-wide source from the clock and the main window's ids.
uint32_t RandomSeedFromClock(int64_t calendarSeconds, uint32_t threadId, uint32_t processId);

// Replaces the process-wide seed source (tests). The function returns the seed of each new
// engine. An empty function goes back to the default source, which is seeded on first use.
void SetRandomSeedSource(std::function<uint32_t()> source);
// Seeds the default source from the given seed now (the start-up calls it once the window exists).
void SeedRandomSource(uint32_t seed);
