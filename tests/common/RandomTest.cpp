#include "common/Clock.hpp"
#include "common/Random.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <vector>

namespace plinkhaven {

namespace {

struct ScriptedRandom final : Random {
  std::vector<uint64_t> values;
  size_t drawn = 0;
  uint64_t next() override { return values.at(drawn++); }
};

TEST(UniformIndex, IsPinnedForAFixedSeed) {
  SeededRandom random(20260101);
  std::vector<size_t> picks;
  for (int i = 0; i < 12; ++i) {
    picks.push_back(uniformIndex(random, 7));
  }
  EXPECT_EQ(picks, (std::vector<size_t>{1, 2, 5, 5, 0, 4, 1, 6, 5, 3, 4, 3}));
}

TEST(UniformIndex, MapsTheHighBitsAndRejectsTheBiasedLowProducts) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  struct Case {
    std::vector<uint64_t> values;
    size_t n;
    size_t expected;
    size_t drawn;
  };
  const Case cases[] = {
      {{kMax}, 3, 2, 1},
      {{kMax / 3 * 2}, 3, 1, 1},
      {{kMax / 2}, 2, 0, 1},
      {{kMax}, 1, 0, 1},
      // 2^64 mod 3 is 1, so a product whose low half is 0 is biased and drawn again.
      {{0, kMax}, 3, 2, 2},
      {{5}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ScriptedRandom random;
    random.values = c.values;
    EXPECT_EQ(uniformIndex(random, c.n), c.expected) << "n=" << c.n << " first=" << c.values.front();
    EXPECT_EQ(random.drawn, c.drawn) << "n=" << c.n << " first=" << c.values.front();
  }
}

TEST(UniformIndex, StaysInRangeAndCoversIt) {
  SeededRandom random(7);
  std::vector<int> counts(5, 0);
  for (int i = 0; i < 5000; ++i) {
    const size_t index = uniformIndex(random, counts.size());
    ASSERT_LT(index, counts.size());
    ++counts[index];
  }
  for (int count : counts) {
    EXPECT_GT(count, 800);
  }
}

TEST(SystemClock, CountsWallTimeFrom2001AndUptimeNeverGoesBack) {
  SystemClock clock;
  const double expectedWall = static_cast<double>(std::time(nullptr)) - 978307200.0;
  EXPECT_NEAR(clock.wallSince2001(), expectedWall, 5.0);
  const double first = clock.uptime();
  EXPECT_GE(clock.uptime(), first);
}

}  // namespace

}  // namespace plinkhaven
