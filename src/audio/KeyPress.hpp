// One key event as the sound engine plays it: which key, which way, typed or previewed, and whether
// the key's own per-key settings apply. A plain value; any thread.
#pragma once

#include <cstdint>

namespace plinkhaven {

enum class KeyAction : uint8_t { Down, Up };
enum class KeyOrigin : uint8_t { Typed, Preview };
/// Whether the key's own per-key settings (profile, tone, gain, muted modifiers, Return effect)
/// apply. Typed keys always apply them.
enum class KeyOverrides : uint8_t { Apply, Ignore };

constexpr KeyAction keyAction(bool down) { return down ? KeyAction::Down : KeyAction::Up; }

struct KeyPress {
  uint16_t code = 0;
  KeyAction action = KeyAction::Down;
  KeyOrigin origin = KeyOrigin::Typed;
  KeyOverrides overrides = KeyOverrides::Apply;
  /// Pairs a preview's release with its press; 0 for typed keys.
  uint64_t previewID = 0;

  static constexpr KeyPress typed(uint16_t code, KeyAction action) { return KeyPress{code, action}; }
  static constexpr KeyPress preview(uint16_t code, KeyAction action, KeyOverrides overrides,
                                    uint64_t previewID) {
    return KeyPress{code, action, KeyOrigin::Preview, overrides, previewID};
  }

  constexpr bool down() const { return action == KeyAction::Down; }
  constexpr bool isPreview() const { return origin == KeyOrigin::Preview; }
  constexpr bool appliesOverrides() const { return overrides == KeyOverrides::Apply; }
  bool operator==(const KeyPress&) const = default;
};

}  // namespace plinkhaven
