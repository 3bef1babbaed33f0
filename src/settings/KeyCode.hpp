// Names for the key codes and modifier flags the program's rules use, so each is spelled once.
// Codes are macOS virtual key codes; flags are macOS-style event flag bits, the form the settings
// store in `shortcutModifiers`. Constants; any thread.
#pragma once

#include <cstdint>

namespace plinkhaven {

namespace KeyCode {
inline constexpr uint16_t kA = 0;
inline constexpr uint16_t kF = 3;
inline constexpr uint16_t kReturn = 36;
inline constexpr uint16_t kJ = 38;
inline constexpr uint16_t kL = 37;
inline constexpr uint16_t kK = 40;
inline constexpr uint16_t kSpace = 49;
inline constexpr uint16_t kEscape = 53;
inline constexpr uint16_t kRightCommand = 54;
inline constexpr uint16_t kLeftCommand = 55;
inline constexpr uint16_t kLeftShift = 56;
inline constexpr uint16_t kCapsLock = 57;
inline constexpr uint16_t kLeftOption = 58;
inline constexpr uint16_t kLeftControl = 59;
inline constexpr uint16_t kRightShift = 60;
inline constexpr uint16_t kRightOption = 61;
inline constexpr uint16_t kRightControl = 62;
inline constexpr uint16_t kFunction = 63;
inline constexpr uint16_t kKeypadEnter = 76;
inline constexpr uint16_t kLeftArrow = 123;
inline constexpr uint16_t kRightArrow = 124;
inline constexpr uint16_t kDownArrow = 125;
inline constexpr uint16_t kUpArrow = 126;
}  // namespace KeyCode

/// One flag bit. The family bits (Shift, Control, Option, Command) are set for either side; the
/// side bits say which key of the family is down.
enum class ModifierFlag : uint64_t {
  LeftControl = 0x1,
  LeftShift = 0x2,
  RightShift = 0x4,
  LeftCommand = 0x8,
  RightCommand = 0x10,
  LeftOption = 0x20,
  RightOption = 0x40,
  RightControl = 0x2000,
  CapsLock = 0x10000,
  Shift = 0x20000,
  Control = 0x40000,
  Option = 0x80000,
  Command = 0x100000,
  Function = 0x800000,
};

/// A set of flags is the union of their bits.
constexpr uint64_t bits(ModifierFlag flag) { return static_cast<uint64_t>(flag); }
constexpr uint64_t operator|(ModifierFlag a, ModifierFlag b) { return bits(a) | bits(b); }
constexpr uint64_t operator|(uint64_t set, ModifierFlag flag) { return set | bits(flag); }
constexpr bool contains(uint64_t set, ModifierFlag flag) { return (set & bits(flag)) != 0; }

/// Shift, Control, Option and Command: the only flags a shortcut compares.
inline constexpr uint64_t kShortcutModifierMask =
    ModifierFlag::Shift | ModifierFlag::Control | ModifierFlag::Option | ModifierFlag::Command;

}  // namespace plinkhaven
