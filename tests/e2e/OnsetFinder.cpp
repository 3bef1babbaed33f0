#include "OnsetFinder.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven {

std::vector<std::size_t> findOnsets(std::span<const float> interleaved, const OnsetOptions& options) {
  const auto channels = static_cast<std::size_t>(std::max(1, options.channels));
  const std::size_t frames = interleaved.size() / channels;
  const auto window =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(options.windowSeconds * options.rate)));
  const auto rearm = static_cast<std::size_t>(std::lround(options.rearmSeconds * options.rate));
  const float threshold = static_cast<float>(std::pow(10.0, options.thresholdDbfs / 20.0));

  const auto mono = [&](std::size_t frame) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += interleaved[frame * channels + c];
    return std::fabs(sum / static_cast<float>(channels));
  };

  std::vector<std::size_t> onsets;
  bool armed = true;
  std::size_t quiet = 0;
  for (std::size_t start = 0; start < frames; start += window) {
    const std::size_t end = std::min(frames, start + window);
    std::size_t first = end;
    for (std::size_t f = start; f < end && first == end; ++f) {
      if (mono(f) >= threshold) first = f;
    }
    if (first == end) {
      quiet += end - start;
      if (quiet >= rearm) armed = true;
      continue;
    }
    quiet = 0;
    if (armed) {
      onsets.push_back(first);
      armed = false;
    }
  }
  return onsets;
}

}  // namespace plinkhaven
