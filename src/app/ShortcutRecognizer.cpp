#include "app/ShortcutRecognizer.hpp"

namespace plinkhaven {

bool ShortcutRecognizer::keyDown(uint16_t code, uint64_t flags, double now, uint16_t shortcutKey,
                                 uint64_t shortcutModifiers, int64_t shortcutTaps) {
  if (code != shortcutKey || ((flags ^ shortcutModifiers) & kShortcutModifierMask) != 0) {
    count = 0;
    return false;
  }
  // A clock that went backwards starts a new series rather than extending the old one.
  count = (lastTime <= now && now - lastTime <= kMaxGapSeconds) ? count + 1 : 1;
  lastTime = now;
  if (count < shortcutTaps) return false;
  count = 0;
  return true;
}

}  // namespace plinkhaven
