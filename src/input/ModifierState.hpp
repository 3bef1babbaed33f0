// Modifier keys held across every input device, and the macOS-style flags they make. Modifiers arrive
// from Linux as ordinary keys; this turns them into single down/up transitions. Used on the capture
// thread only (the main thread when the service has none).
#pragma once

#include "settings/KeyCode.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <set>

namespace plinkhaven {

struct ModifierState {
  struct Side {
    uint16_t code;
    ModifierFlag deviceBit;
    ModifierFlag genericMask;
  };
  /// Left/right modifier keys with their device-dependent bit and their family mask.
  static constexpr std::array<Side, 8> sides{{
      {KeyCode::kLeftControl, ModifierFlag::LeftControl, ModifierFlag::Control},
      {KeyCode::kRightControl, ModifierFlag::RightControl, ModifierFlag::Control},
      {KeyCode::kLeftShift, ModifierFlag::LeftShift, ModifierFlag::Shift},
      {KeyCode::kRightShift, ModifierFlag::RightShift, ModifierFlag::Shift},
      {KeyCode::kLeftCommand, ModifierFlag::LeftCommand, ModifierFlag::Command},  // Super
      {KeyCode::kRightCommand, ModifierFlag::RightCommand, ModifierFlag::Command},
      {KeyCode::kLeftOption, ModifierFlag::LeftOption, ModifierFlag::Option},  // Alt
      {KeyCode::kRightOption, ModifierFlag::RightOption, ModifierFlag::Option},
  }};

  /// Modifier key codes currently down; Caps Lock is here while it is engaged.
  std::set<uint16_t> held;

  static bool isModifier(uint16_t macCode);

  /// Applies one key event (value 1 press, 0 release, 2 auto-repeat) of a mac key code: down (true),
  /// up (false), or none when the key is no modifier or its state does not change. Caps Lock goes
  /// down on the press that engages it and up on the press that disengages it.
  std::optional<bool> apply(uint16_t macCode, int value);

  /// Flags of the held keys: device bit | family mask per side key, Caps Lock and Fn bits.
  uint64_t flags() const;

  void clear() { held.clear(); }
};

}  // namespace plinkhaven
