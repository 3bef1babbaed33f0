// The engine's sample buffer: 32-bit float, one channel, 48,000 frames per second. Immutable once
// shared, so any thread may read it while the cache or a voice holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plinkhaven {

inline constexpr double kEngineSampleRate = 48'000.0;

struct Pcm {
  /// Frames allocated; the byte budget of the caches counts these.
  int64_t capacity = 0;
  /// Frames in use, at most `capacity`.
  int64_t length = 0;
  /// `capacity` samples, of which the first `length` hold sound. Empty only in a size-only buffer
  /// that budget tests make without sound.
  std::vector<float> samples;

  /// A buffer of `capacity` zeroed frames with `length` in use.
  static Pcm withCapacity(int64_t capacity, int64_t length) {
    return {capacity, length, std::vector<float>(static_cast<size_t>(capacity), 0.0F)};
  }
};

using PcmPtr = std::shared_ptr<const Pcm>;

}  // namespace plinkhaven
