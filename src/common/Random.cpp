#include "common/Random.hpp"

namespace plinkhaven {

namespace {
__extension__ using Uint128 = unsigned __int128;
}  // namespace

SeededRandom::SeededRandom() : engine_(std::random_device{}()) {}

size_t uniformIndex(Random& random, size_t n) {
  if (n == 0) {
    return 0;
  }
  const auto range = static_cast<uint64_t>(n);
  Uint128 product = Uint128{random.next()} * range;
  auto low = static_cast<uint64_t>(product);
  if (low < range) {
    // Reject the few products whose low half would favour small indices.
    const uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = Uint128{random.next()} * range;
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<size_t>(product >> 64);
}

}  // namespace plinkhaven
