// One key transition as capture reports it and the key road takes it. A plain value; any thread.
#pragma once

#include <cstdint>

namespace plinkhaven {

struct KeyEvent {
  uint16_t code = 0;  ///< macOS key code
  bool down = false;
  /// The modifier flags after the event.
  uint64_t flags = 0;
  bool autoRepeat = false;

  static constexpr KeyEvent press(uint16_t code, uint64_t flags = 0) { return {code, true, flags, false}; }
  static constexpr KeyEvent release(uint16_t code, uint64_t flags = 0) { return {code, false, flags, false}; }
  bool operator==(const KeyEvent&) const = default;
};

}  // namespace plinkhaven
