#include "audio/PCMCache.hpp"
#include "audio/ToneDSP.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

PcmPtr buffer(std::vector<float> samples) {
  const auto frames = static_cast<int64_t>(samples.size());
  return std::make_shared<const Pcm>(Pcm{frames, frames, std::move(samples)});
}

std::vector<float> frames(const PcmPtr& pcm) {
  return {pcm->samples.begin(), pcm->samples.begin() + pcm->length};
}

TEST(ToneDSP, NeutralZoneAndEmptySourcesReturnTheSameBuffer) {
  const PcmPtr sound = buffer({0.1F, 0.2F, 0.3F});
  EXPECT_EQ(ToneDSP::render(sound, {0.5, 0.5}), sound);
  EXPECT_EQ(ToneDSP::render(sound, {0.51, 0.49}), sound);
  // Not-finite axes, infinities included, count as the middle.
  EXPECT_EQ(ToneDSP::render(sound, {std::nan(""), std::numeric_limits<double>::infinity()}), sound);
  EXPECT_EQ(ToneDSP::render(sound, {-std::numeric_limits<double>::infinity(), std::nan("")}), sound);
  EXPECT_NE(ToneDSP::render(sound, {0.5, 0.53}), sound);
  EXPECT_NE(ToneDSP::render(sound, {0.47, 0.5}), sound);

  const PcmPtr empty = buffer({});
  EXPECT_EQ(ToneDSP::render(empty, {0.0, 0.0}), empty);
  const auto sizeOnly = std::make_shared<const Pcm>(Pcm{100, 100, {}});
  EXPECT_EQ(ToneDSP::render(sizeOnly, {0.0, 0.0}), sizeOnly);
  EXPECT_EQ(ToneDSP::render(nullptr, {0.0, 0.0}), nullptr);
}

TEST(ToneDSP, DepthSetsTheLength) {
  const PcmPtr thousand = buffer(std::vector<float>(1000, 0.25F));
  // Length ⌊1000 ÷ 2^((0.5 − y) × 1.2)⌋.
  const std::pair<double, int64_t> cases[] = {{0.0, 659}, {0.5, 1000}, {0.6, 1086}, {1.0, 1515}};
  for (const auto& [depth, length] : cases) {
    const PcmPtr shaped = ToneDSP::render(thousand, {0.0, depth});
    EXPECT_EQ(shaped->length, length) << "y=" << depth;
    EXPECT_EQ(shaped->capacity, length) << "y=" << depth;
    EXPECT_EQ(static_cast<int64_t>(shaped->samples.size()), length) << "y=" << depth;
  }
  // A single frame stays a frame even when the truncated length is 0.
  EXPECT_EQ(ToneDSP::render(buffer({0.5F}), {0.5, 0.0})->length, 1);
}

TEST(ToneDSP, BrightnessFiltersAsHandComputed) {
  struct Case {
    const char* what;
    std::vector<float> in;
    Tone tone;
    std::vector<float> out;
  };
  const Case cases[] = {
      // a = 0.05 at x = 0: the low-passed step rises by 5 % of the remaining gap per frame.
      {"dark step", {1, 1, 1}, {0.0, 0.5}, {0.05F, 0.0975F, 0.142625F}},
      // a = 0.5 at the middle brightness with depth outside the neutral zone.
      {"middle step", {1, 1, 1}, {0.5, 0.6}, {0.5F, 0.75F, 0.875F}},
      // From x ≈ 0.73 on the filter passes everything: the input, clamped.
      {"full brightness", {0.3F, -0.7F, 2.0F, -3.0F}, {1.0, 0.5}, {0.3F, -0.7F, 1.0F, -1.0F}},
      // a = 0.698, e = 0.1: 0.5 + (0.5 − 0.349) × 0.1.
      {"emphasis", {0.5F}, {0.6, 0.5}, {0.5151F}},
      // y = 1 reads at 0.6598 frames per frame, interpolating, then holds the last frame.
      {"interpolation", {0.0F, 1.0F}, {1.0, 1.0}, {0.0F, 0.659754F, 1.0F}},
  };
  for (const auto& c : cases) {
    const auto out = frames(ToneDSP::render(buffer(c.in), c.tone));
    ASSERT_EQ(out.size(), c.out.size()) << c.what;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i], c.out[i], 2e-6) << c.what << " frame " << i;
    }
  }
}

TEST(ToneDSP, SixteenBitSourcesShapeExactlyAsTheirFloatTwins) {
  std::vector<float> values;
  for (int i = 0; i < 500; ++i) {
    values.push_back(static_cast<float>(std::lround(20000 * std::sin(0.37 * i))) / 32768.0F);
  }
  const auto sixteen = std::make_shared<const Pcm>(Pcm::holding(values, 500));
  ASSERT_TRUE(sixteen->samples.empty());
  const PcmPtr twin = buffer(values);
  for (const Tone tone : {Tone{0.0, 0.5}, Tone{0.5, 0.6}, Tone{1.0, 0.0}, Tone{0.8, 1.0}}) {
    EXPECT_EQ(frames(ToneDSP::render(sixteen, tone)), frames(ToneDSP::render(twin, tone)))
        << tone.x << ", " << tone.y;
  }
  EXPECT_EQ(ToneDSP::render(sixteen, {0.5, 0.5}), sixteen);
}

TEST(ToneDSP, AxesOutsideTheRangeActAsTheirClampedValue) {
  const PcmPtr sound = buffer({0.9F, -0.4F, 0.2F, 0.7F, -0.1F});
  const std::pair<Tone, Tone> equivalents[] = {
      {{-3.0, 7.0}, {0.0, 1.0}},
      {{7.0, -3.0}, {1.0, 0.0}},
      {{std::nan(""), 0.0}, {0.5, 0.0}},
  };
  for (const auto& [wild, clamped] : equivalents) {
    EXPECT_EQ(frames(ToneDSP::render(sound, wild)), frames(ToneDSP::render(sound, clamped)));
    EXPECT_EQ(ToneDSP::cacheKey("k", wild), ToneDSP::cacheKey("k", clamped));
  }
}

TEST(ToneDSP, CacheKeyHoldsTheBitPatternsOfTheClampedAxes) {
  EXPECT_EQ(ToneDSP::cacheKey("/s/alpha_down_1.wav", {0.5, 0.5}),
            "/s/alpha_down_1.wav|4602678819172646912|4602678819172646912");
  EXPECT_EQ(ToneDSP::cacheKey("a", {-3.0, 7.0}), "a|0|4607182418800017408");
  EXPECT_EQ(ToneDSP::cacheKey("a", {std::nan(""), 0.0}), "a|4602678819172646912|0");
  // The smallest difference is another key; -0.0 keeps its own sign bit.
  EXPECT_NE(ToneDSP::cacheKey("a", {0.5, 0.5}), ToneDSP::cacheKey("a", {std::nextafter(0.5, 1.0), 0.5}));
  EXPECT_EQ(ToneDSP::cacheKey("a", {-0.0, 0.5}), "a|9223372036854775808|4602678819172646912");
}

TEST(Pcm, HoldsSixteenBitsOnlyWhenThatLosesNothing) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const std::pair<std::vector<float>, bool> cases[] = {
      {{0.0F, 0.5F, -1.0F, 32767.0F / 32768.0F, -1.0F / 32768.0F}, true},
      {{}, true},
      {{0.5F, 1.0F}, false},  // +1 is one step beyond the 16-bit range
      {{0.5F, -1.0F - 1.0F / 32768.0F}, false},
      {{0.5F, 1.0F / 65536.0F}, false},  // half a step
      {{0.25F, kNaN}, false},
  };
  for (const auto& [values, sixteen] : cases) {
    const Pcm pcm = Pcm::holding(values, static_cast<int64_t>(values.size()) + 3);
    const std::string what = testing::PrintToString(values);
    EXPECT_EQ(pcm.samples.empty(), sixteen) << what;
    EXPECT_EQ(pcm.samples16.empty(), !sixteen) << what;
    ASSERT_EQ(pcm.stored(), pcm.capacity) << what;
    EXPECT_EQ(pcm.length, static_cast<int64_t>(values.size())) << what;
    for (size_t i = 0; i < values.size(); ++i) {
      if (std::isnan(values[i])) {
        EXPECT_TRUE(std::isnan(pcm.sample(static_cast<int64_t>(i)))) << what;
      } else {
        EXPECT_EQ(pcm.sample(static_cast<int64_t>(i)), values[i]) << what << " sample " << i;
      }
    }
    // The budgets count 4 bytes a frame in either form.
    EXPECT_EQ(PCMCache::sizeOf(pcm), pcm.capacity * 4) << what;
  }
}

PcmPtr sized(int64_t capacity) { return std::make_shared<const Pcm>(Pcm{capacity, capacity, {}}); }

TEST(PCMCache, EvictsLeastRecentlyUsedByEntriesAndBytes) {
  PCMCache cache(100, 3);
  struct Step {
    const char* op;  // "insert" or "value"
    const char* key;
    int64_t capacity;  // insert only; 4 bytes per frame
    std::vector<std::string> order;
    int64_t bytes;
  };
  const Step steps[] = {
      {"insert", "a", 5, {"a"}, 20},
      {"insert", "b", 5, {"a", "b"}, 40},
      {"insert", "c", 5, {"a", "b", "c"}, 60},
      {"value", "a", 0, {"b", "c", "a"}, 60},
      {"value", "zzz", 0, {"b", "c", "a"}, 60},
      // The entry limit evicts the least recently used.
      {"insert", "d", 5, {"c", "a", "d"}, 60},
      // 80 more bytes need two evictions.
      {"insert", "e", 20, {"d", "e"}, 100},
      // Replacing a key moves it to the end with its new size.
      {"insert", "d", 1, {"e", "d"}, 84},
      // Too large for the cache: not stored, nothing evicted.
      {"insert", "x", 26, {"e", "d"}, 84},
      // Too large under a stored key: that key is gone afterwards.
      {"insert", "e", 26, {"d"}, 4},
  };
  for (const auto& step : steps) {
    if (std::string(step.op) == "insert") {
      cache.insert(sized(step.capacity), step.key);
    } else {
      const PcmPtr hit = cache.value(step.key);
      EXPECT_EQ(hit != nullptr, std::string(step.key) != "zzz") << step.key;
    }
    EXPECT_EQ(cache.order(), step.order) << step.op << " " << step.key;
    EXPECT_EQ(cache.bytes(), step.bytes) << step.op << " " << step.key;
  }
  EXPECT_EQ(cache.value("e"), nullptr);
  cache.removeAll();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.bytes(), 0);
}

TEST(PCMCache, EngineLimitsHoldThroughARandomSequence) {
  PCMCache cache;
  std::mt19937_64 random(99);
  std::uniform_int_distribution<int> keys(0, 400);
  std::uniform_int_distribution<int64_t> capacities(1, 400'000);
  for (int step = 0; step < 5000; ++step) {
    const std::string key = "k" + std::to_string(keys(random));
    if (random() % 3 == 0) {
      const PcmPtr hit = cache.value(key);
      if (hit) {
        EXPECT_EQ(cache.order().back(), key);
      }
    } else {
      cache.insert(sized(capacities(random)), key);
    }
    int64_t sum = 0;
    for (const auto& stored : cache.order()) {
      sum += cache.value(stored)->capacity * 4;
    }
    ASSERT_EQ(cache.bytes(), sum) << "step " << step;
    ASSERT_LE(cache.bytes(), PCMCache::kEngineByteLimit);
    ASSERT_LE(static_cast<int64_t>(cache.count()), PCMCache::kEngineEntryLimit);
  }
}

TEST(PCMCache, AFullCacheDropsTheOldestUnlessItWasJustUsed) {
  PCMCache cache;
  for (int i = 0; i < 256; ++i) {
    cache.insert(sized(10), "k" + std::to_string(i));
  }
  cache.insert(sized(10), "new");
  EXPECT_EQ(cache.value("k0"), nullptr);
  ASSERT_NE(cache.value("k1"), nullptr);
  cache.insert(sized(10), "newer");
  EXPECT_NE(cache.value("k1"), nullptr);
  EXPECT_EQ(cache.value("k2"), nullptr);
  EXPECT_EQ(cache.count(), 256u);

  cache.insert(sized(PCMCache::kEngineByteLimit / 4 + 1), "k1");
  EXPECT_EQ(cache.value("k1"), nullptr);
  EXPECT_EQ(cache.count(), 255u);
}

}  // namespace

}  // namespace plinkhaven
