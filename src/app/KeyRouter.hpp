// What one key event does, decided on whichever thread reads it: it sounds, it is the on/off shortcut,
// it is taken by shortcut recording, or it does nothing. The capture thread decides and queues the
// sound without waiting for the main thread, which may be busy (building a window); the central state
// publishes the few facts the decision needs and applies the rest of the event afterwards.
// Thread-safe: one lock, held for the decision only.
#pragma once

#include "app/HeldKeys.hpp"
#include "app/ShortcutRecognizer.hpp"
#include "input/KeyEvent.hpp"

#include <cstdint>
#include <mutex>
#include <optional>

namespace plinkhaven {

/// The central state's facts a key's fate depends on.
struct KeyGate {
  bool enabled = true;
  bool headphonesPaused = false;
  bool secureInput = false;
  bool recordingShortcut = false;
  uint16_t shortcutKey = 0;
  uint64_t shortcutModifiers = 0;
  int64_t shortcutTaps = 1;

  bool operator==(const KeyGate&) const = default;
};

struct KeyRoute {
  enum class Kind {
    Ignored,
    /// The key's sound is due: a new key-down, or the release of a held key.
    Sound,
    /// The on/off shortcut completed; `enabledAfter` is the new state.
    ToggleSounds,
    /// This key-down ends shortcut recording (Escape cancels it).
    ShortcutRecorded,
    /// Taken by shortcut recording: a modifier, a key-up, or the rest of the recorded key.
    ShortcutHeld,
  };
  Kind kind = Kind::Ignored;
  bool enabledAfter = false;
  /// The router's generation when decided; a reset since makes a Sound route stale for the activity.
  uint64_t generation = 0;
};

class KeyRouter {
 public:
  void setGate(const KeyGate& gate);
  KeyGate gate() const;
  /// No key held, no taps counted; routes decided before become stale.
  void reset();
  uint64_t generation() const;

  /// A key transition at `now` (seconds of uptime).
  KeyRoute key(const KeyEvent& event, double now);
  /// Only the shortcut-recording part of key(): Ignored when recording does not take the event.
  KeyRoute recordingEvent(const KeyEvent& event);
  /// Mouse buttons sound unless paused for headphones.
  bool mouseSounds() const;

 private:
  KeyRoute recordingEventLocked(const KeyEvent& event);

  mutable std::mutex mutex_;
  KeyGate gate_;
  ShortcutRecognizer shortcut_;
  std::optional<uint16_t> capturedShortcutKey_;
  HeldKeys held_;
  uint64_t generation_ = 0;
};

}  // namespace plinkhaven
