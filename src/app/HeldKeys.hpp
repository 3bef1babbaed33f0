// The keys held down, ascending. Room for more keys than a keyboard can hold at once is reserved
// up front, so a key press never allocates. Plain value.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plinkhaven {

class HeldKeys {
 public:
  HeldKeys();

  /// Returns false, changing nothing, when the key is already held (its key-up was lost).
  bool press(uint16_t code);
  /// Returns false when the key was not held.
  bool release(uint16_t code);
  void clear() { keys_.clear(); }

  bool contains(uint16_t code) const;
  bool empty() const { return keys_.empty(); }
  std::span<const uint16_t> keys() const { return keys_; }

  bool operator==(const HeldKeys& other) const { return keys_ == other.keys_; }

 private:
  std::vector<uint16_t> keys_;
};

}  // namespace plinkhaven
