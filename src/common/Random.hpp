// The engine's source of randomness (sample variants), seedable so tests can pin their choices.
// Not thread-safe: each owner keeps its own generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace plinkhaven {

struct Random {
  virtual ~Random() = default;
  /// 64 uniformly distributed bits.
  virtual uint64_t next() = 0;
};

class SeededRandom final : public Random {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  /// Seeded from std::random_device.
  SeededRandom();

  uint64_t next() override { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

/// A uniform index in [0, n) without modulo bias (Lemire's multiply-and-reject); 0 when n is 0.
/// Its own code rather than std::uniform_int_distribution, whose output differs between
/// standard libraries, so a seed picks the same variants everywhere.
size_t uniformIndex(Random& random, size_t n);

}  // namespace plinkhaven
