#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/headless/headless_host.h"

namespace {

// Hands out the given outputs in order and counts them.
struct ScriptedDraws {
  std::vector<uint32_t> outputs;
  size_t used = 0;
  uint32_t operator()() { return outputs.at(used++); }
};

class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { SetRandomSeedSource(nullptr); }
};

TEST_F(RandomTest, EngineIsThePublishedMersenneTwister) {
  RandomEngine engine(5489);
  EXPECT_EQ(engine(), 3499211612u);
  EXPECT_EQ(engine(), 581869302u);
  EXPECT_EQ(engine(), 3890346734u);
  engine.discard(9996);
  EXPECT_EQ(engine(), 4123659995u);  // the 10,000th output
}

TEST_F(RandomTest, RandomIntMatchesTheMultiplyAndRejectRule) {
  struct Case {
    uint32_t seed;
    int lo, hi;
    std::vector<int> expected;
  };
  // Expected values come from an independent implementation of the engine and the rule.
  const Case cases[] = {
      {12345, 40, 49, {49, 48, 43, 41, 41, 40, 42, 48, 45, 45, 45, 49}},
      {1, -5, 5, {-1, 5, 2, 5, -5, -4, -2, 5, -4, -3, -4, -1}},
      {7, 0, 1000000, {76308, 227339, 779919, 318972, 438409, 978223}},
  };
  for (const Case& c : cases) {
    RandomEngine engine(c.seed);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(RandomInt(engine, c.lo, c.hi), c.expected[i]) << "seed " << c.seed << " draw " << i;
    }
  }
}

TEST_F(RandomTest, OutputsInTheBiasedBandAreDrawnAgain) {
  // Range 10: t = 6, so an output x with 10x mod 2^32 below 6 is drawn again.
  ScriptedDraws rejectedTwice{{0u, 429496730u, 858993459u}};  // 10x mod 2^32: 0, 4, then 2^32-2
  EXPECT_EQ(RandomIntFromDraws(rejectedTwice, 40, 49), 41);
  EXPECT_EQ(rejectedTwice.used, 3u);

  ScriptedDraws lowButKept{{1717986919u}};  // 10x mod 2^32 = 6: below r but not below t
  EXPECT_EQ(RandomIntFromDraws(lowButKept, 40, 49), 44);
  EXPECT_EQ(lowButKept.used, 1u);
}

TEST_F(RandomTest, EdgeRanges) {
  ScriptedDraws single{{123u}};
  EXPECT_EQ(RandomIntFromDraws(single, 5, 5), 5);
  EXPECT_EQ(single.used, 1u);  // a one-value range still takes one output

  ScriptedDraws full{{0x80000000u}};
  EXPECT_EQ(RandomIntFromDraws(full, INT_MIN, INT_MAX), 0);  // lo + x over the whole range

  ScriptedDraws empty{{}};
  EXPECT_EQ(RandomIntFromDraws(empty, 9, 3), 9);  // an empty range is lo, without a draw
  EXPECT_EQ(empty.used, 0u);

  ScriptedDraws top{{0xFFFFFFFFu}};
  EXPECT_EQ(RandomIntFromDraws(top, 0, 9), 9);
}

TEST_F(RandomTest, VaryAmountSpread) {
  RandomEngine engine(99);
  for (int i = 0; i < 2000; ++i) {
    const int v64 = VaryAmount(engine, 64);
    EXPECT_TRUE(v64 == 63 || v64 == 64) << v64;
    EXPECT_EQ(VaryAmount(engine, 1), 1);
    const int v640 = VaryAmount(engine, 640);
    EXPECT_GE(v640, 630);
    EXPECT_LE(v640, 649);
  }
  EXPECT_EQ(VaryAmount(engine, 0), 0);
  EXPECT_EQ(VaryAmount(engine, -7), -7);
  RandomEngine known(99);
  const int expected[] = {643, 644, 639, 646, 646, 644, 630, 644};
  for (int e : expected) EXPECT_EQ(VaryAmount(known, 640), e);
}

TEST_F(RandomTest, EnginesOfOneSecondStillDiffer) {
  SeedRandomSource(RandomSeedFromClock(1'700'000'000, 4243, 4242));
  RandomEngine first = CreateRandomEngine();
  RandomEngine second = CreateRandomEngine();
  EXPECT_NE(first(), second());
  // The source is reproducible from its seed.
  SeedRandomSource(RandomSeedFromClock(1'700'000'000, 4243, 4242));
  RandomEngine source{RandomSeedFromClock(1'700'000'000, 4243, 4242)};
  RandomEngine expected{static_cast<uint32_t>(source())};
  EXPECT_EQ(CreateRandomEngine()(), expected());
}

TEST_F(RandomTest, InjectedSourceSeedsEveryEngine) {
  uint32_t next = 5489;
  SetRandomSeedSource([&next] { return next++; });
  EXPECT_EQ(CreateRandomEngine()(), 3499211612u);
  EXPECT_EQ(next, 5490u);
  SetRandomSeedSource(nullptr);
  EXPECT_EQ(next, 5490u);
  CreateRandomEngine();
  EXPECT_EQ(next, 5490u);  // back on the default source
}

TEST(RandomSeedTest, SeedIsSecondsPlusIdsModulo2To32) {
  EXPECT_EQ(RandomSeedFromClock(10, 20, 30), 60u);
  EXPECT_EQ(RandomSeedFromClock(0xFFFFFFFFll, 1, 1), 1u);
  EXPECT_EQ(RandomSeedFromClock(0x1'0000'0005ll, 0, 0), 5u);
}

}  // namespace
