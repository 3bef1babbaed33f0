#include "app/KeyRouter.hpp"

#include "settings/KeyMap.hpp"

namespace plinkhaven {

void KeyRouter::setGate(const KeyGate& gate) {
  const std::scoped_lock lock(mutex_);
  gate_ = gate;
}

KeyGate KeyRouter::gate() const {
  const std::scoped_lock lock(mutex_);
  return gate_;
}

void KeyRouter::reset() {
  const std::scoped_lock lock(mutex_);
  shortcut_ = {};
  held_.clear();
  ++generation_;
}

uint64_t KeyRouter::generation() const {
  const std::scoped_lock lock(mutex_);
  return generation_;
}

bool KeyRouter::mouseSounds() const {
  const std::scoped_lock lock(mutex_);
  return !gate_.headphonesPaused;
}

KeyRoute KeyRouter::recordingEvent(const KeyEvent& event) {
  const std::scoped_lock lock(mutex_);
  return recordingEventLocked(event);
}

KeyRoute KeyRouter::recordingEventLocked(const KeyEvent& event) {
  const uint16_t code = event.code;
  const bool down = event.down;
  if (capturedShortcutKey_ == code) {
    // The rest of the key that ended a recording, down to its key-up.
    if (!down) capturedShortcutKey_.reset();
    return {KeyRoute::Kind::ShortcutHeld};
  }
  if (!gate_.recordingShortcut) return {};
  if (!down || KeyMap::isModifier(code)) return {KeyRoute::Kind::ShortcutHeld};
  capturedShortcutKey_ = code;
  // Keys that follow before the central state hears of it are typed again.
  gate_.recordingShortcut = false;
  return {KeyRoute::Kind::ShortcutRecorded};
}

KeyRoute KeyRouter::key(const KeyEvent& event, double now) {
  const auto [code, down, flags, repeated] = event;
  const std::scoped_lock lock(mutex_);
  if (const KeyRoute taken = recordingEventLocked(event); taken.kind != KeyRoute::Kind::Ignored) return taken;

  if (down && !repeated &&
      shortcut_.keyDown(code, flags, now, gate_.shortcutKey, gate_.shortcutModifiers, gate_.shortcutTaps)) {
    // Keys that follow before the central state hears of it already see the new state.
    gate_.enabled = !gate_.enabled;
    return {KeyRoute::Kind::ToggleSounds, gate_.enabled};
  }

  if (!gate_.enabled || gate_.headphonesPaused || gate_.secureInput || repeated) return {};

  // A second key-down of a held key (its key-up was lost) and the release of a key not held are silent.
  if (!(down ? held_.press(code) : held_.release(code))) return {};
  return {KeyRoute::Kind::Sound, gate_.enabled, generation_};
}

}  // namespace plinkhaven
