// The engine's sample buffer: 32-bit float, one channel, 48,000 frames per second. Immutable once
// shared, so any thread may read it while the cache or a voice holds it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace plinkhaven {

inline constexpr double kEngineSampleRate = 48'000.0;

struct Pcm {
  /// Frames allocated; the byte budget of the caches counts these, as 4 bytes each, whichever form
  /// holds them.
  int64_t capacity = 0;
  /// Frames in use, at most `capacity`.
  int64_t length = 0;
  /// `capacity` samples, of which the first `length` hold sound. Empty when `samples16` holds the
  /// sound, and in a size-only buffer that budget tests make without sound.
  std::vector<float> samples;
  /// The same sound as 16-bit integers (sample × 32768), held instead of `samples` when every sample
  /// is exactly such a value, as a 16-bit recording decodes: half the memory, read back bit for bit.
  std::vector<int16_t> samples16;

  static constexpr float kSixteenBitScale = 32768.0F;

  /// Samples held in either form: `capacity`, or 0 without sound.
  int64_t stored() const {
    return static_cast<int64_t>(samples16.empty() ? samples.size() : samples16.size());
  }
  /// A sample of the 16-bit form as the float it stands for.
  static float fromSixteenBit(int16_t sample) { return static_cast<float>(sample) / kSixteenBitScale; }
  /// Sample `i` < stored() as a float, whichever form holds it.
  float sample(int64_t i) const {
    const auto at = static_cast<size_t>(i);
    return samples16.empty() ? samples[at] : fromSixteenBit(samples16[at]);
  }

  /// A buffer of `capacity` zeroed frames with `length` in use.
  static Pcm withCapacity(int64_t capacity, int64_t length) {
    return {capacity, length, std::vector<float>(static_cast<size_t>(capacity), 0.0F), {}};
  }

  /// `sound` in a buffer of `capacity` ≥ its size frames, in the 16-bit form when that loses nothing.
  static Pcm holding(std::span<const float> sound, int64_t capacity) {
    const auto length = static_cast<int64_t>(sound.size());
    std::vector<int16_t> narrow;
    narrow.reserve(static_cast<size_t>(capacity));
    for (const float value : sound) {
      const float scaled = value * kSixteenBitScale;
      // NaN fails both comparisons; the truncation test keeps fractions of a step in float.
      if (!(scaled >= -32768.0F && scaled <= 32767.0F) || std::trunc(scaled) != scaled) {
        Pcm pcm = withCapacity(capacity, length);
        std::copy(sound.begin(), sound.end(), pcm.samples.begin());
        return pcm;
      }
      narrow.push_back(static_cast<int16_t>(scaled));
    }
    narrow.resize(static_cast<size_t>(capacity), 0);
    return {capacity, length, {}, std::move(narrow)};
  }
};

using PcmPtr = std::shared_ptr<const Pcm>;

}  // namespace plinkhaven
