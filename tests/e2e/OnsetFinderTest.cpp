#include "OnsetFinder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

constexpr int kRate = 48000;

/// Stereo silence of `seconds` with a decaying 2 kHz click of `peak` at each start time.
std::vector<float> clicks(double seconds, const std::vector<double>& starts, float peak = 0.5f) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2, 0.0f);
  for (double start : starts) {
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < 480 && first + i < samples.size() / 2; ++i) {
      const float v = peak * std::exp(-static_cast<float>(i) / 100.0f) *
                      std::sin(2.0f * 3.14159265f * 2000.0f * static_cast<float>(i) / kRate);
      samples[(first + i) * 2] += v;
      samples[(first + i) * 2 + 1] += v;
    }
  }
  return samples;
}

TEST(OnsetFinder, Table) {
  struct Case {
    std::string name;
    std::vector<float> recording;
    std::vector<std::size_t> onsets;
  };
  const std::vector<Case> cases = {
      {"silence has none", clicks(1.0, {}), {}},
      {"a press and its release 20 ms later are one onset", clicks(1.0, {0.1, 0.12}), {4801}},
      {"keys 350 ms apart are separate", clicks(1.0, {0.1, 0.45}), {4801, 21601}},
      {"a sound below -40 dBFS is not an onset", clicks(1.0, {0.1}, 0.009f), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findOnsets(c.recording), c.onsets);
  }
}

TEST(OnsetFinder, OppositeChannelsCancelInTheMonoMix) {
  std::vector<float> recording = clicks(0.5, {0.1});
  for (std::size_t i = 1; i < recording.size(); i += 2) recording[i] = -recording[i];
  EXPECT_TRUE(findOnsets(recording).empty());
}

}  // namespace

}  // namespace plinkhaven
