// Modifier keys held across every input device, and the macOS-style flags they make. Modifiers arrive
// from Linux as ordinary keys; this turns them into single down/up transitions. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>

struct ModifierState {
  struct Side {
    uint16_t code;
    uint64_t deviceBit;
    uint64_t genericMask;
  };
  /// Left/right modifier keys with their device-dependent bit and their family mask.
  static constexpr std::array<Side, 8> sides{{
      {59, 0x1, 0x40000},     // left Control
      {62, 0x2000, 0x40000},  // right Control
      {56, 0x2, 0x20000},     // left Shift
      {60, 0x4, 0x20000},     // right Shift
      {55, 0x8, 0x100000},    // left Command (Super)
      {54, 0x10, 0x100000},   // right Command (Super)
      {58, 0x20, 0x80000},    // left Option (Alt)
      {61, 0x40, 0x80000},    // right Option (Alt)
  }};
  static constexpr uint16_t kCapsLock = 57;
  static constexpr uint16_t kFn = 63;
  static constexpr uint64_t kCapsLockFlag = 0x10000;
  static constexpr uint64_t kFnFlag = 0x800000;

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

/// The name the rest of the program knows the service's modifier record by.
using ModifierTracker = ModifierState;
