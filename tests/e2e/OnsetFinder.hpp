// Finds where sounds start in a recording: mono mix, a 2.5 ms peak envelope, a −40 dBFS threshold,
// re-armed only after 120 ms below it, so a key's press and release count as one onset.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace plinkhaven {

struct OnsetOptions {
  int rate = 48000;
  int channels = 2;
  double windowSeconds = 0.0025;
  double thresholdDbfs = -40.0;
  double rearmSeconds = 0.120;
};

/// Frame index of the first sample above the threshold in each onset, for interleaved float samples.
std::vector<std::size_t> findOnsets(std::span<const float> interleaved, const OnsetOptions& options = {});

}  // namespace plinkhaven
