// What the latency measurements share: a click whose onset is its first sample, the level that
// counts as sound, and percentiles of the measured delays.
#pragma once

#include "audio/Pcm.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace plinkhaven {

inline constexpr float kOnsetThreshold = 0.01f;  // -40 dBFS

/// A 20 ms click with its full level on the first sample, so the onset is exact; a longer buffer
/// is silent after it.
inline PcmPtr click(int64_t frames = 960) {
  auto pcm = std::make_shared<Pcm>(Pcm::withCapacity(frames, frames));
  uint32_t seed = 1;
  for (size_t i = 0; i < std::min<size_t>(pcm->samples.size(), 960); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    pcm->samples[i] = (i == 0 ? 1.0f : noise) * 0.8f * std::exp(-static_cast<float>(i) / 200.0f);
  }
  return pcm;
}

/// The value at fraction `q` of `sorted` (nearest rank below); 0 when empty.
inline double percentile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * q))];
}

/// Delays in ms summed up; `found` counts the keys that had an onset.
struct Figures {
  double median = 0, p90 = 0, p99 = 0, worst = 0;
  size_t found = 0;
};

inline Figures figures(std::vector<double> ms) {
  Figures f;
  f.found = ms.size();
  if (ms.empty()) return f;
  std::sort(ms.begin(), ms.end());
  f.median = percentile(ms, 0.5);
  f.p90 = percentile(ms, 0.9);
  f.p99 = percentile(ms, 0.99);
  f.worst = ms.back();
  return f;
}

}  // namespace plinkhaven
