// Counts the taps of the on/off shortcut: the chosen key with the chosen modifiers, pressed the
// chosen number of times with at most 0.7 s between taps. Plain value.
#pragma once

#include "settings/KeyCode.hpp"

#include <cstdint>

namespace plinkhaven {

struct ShortcutRecognizer {
  static constexpr double kMaxGapSeconds = 0.7;

  int64_t count = 0;
  double lastTime = 0;

  /// A key-down that is not an auto-repeat, at `now` (seconds of uptime). Returns true when this
  /// tap completes the shortcut; the count is then 0 again.
  bool keyDown(uint16_t code, uint64_t flags, double now, uint16_t shortcutKey, uint64_t shortcutModifiers,
               int64_t shortcutTaps);

  bool operator==(const ShortcutRecognizer&) const = default;
};

}  // namespace plinkhaven
