#include "app/HeldKeys.hpp"

#include <algorithm>

namespace plinkhaven {

namespace {
constexpr std::size_t kReserve = 32;
}  // namespace

HeldKeys::HeldKeys() { keys_.reserve(kReserve); }

bool HeldKeys::press(uint16_t code) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), code);
  if (at != keys_.end() && *at == code) return false;
  keys_.insert(at, code);
  return true;
}

bool HeldKeys::release(uint16_t code) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), code);
  if (at == keys_.end() || *at != code) return false;
  keys_.erase(at);
  return true;
}

bool HeldKeys::contains(uint16_t code) const { return std::binary_search(keys_.begin(), keys_.end(), code); }

}  // namespace plinkhaven
