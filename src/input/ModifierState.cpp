#include "input/ModifierState.hpp"

#include "settings/KeyMap.hpp"

namespace plinkhaven {

bool ModifierState::isModifier(uint16_t macCode) { return KeyMap::isModifier(macCode); }

std::optional<bool> ModifierState::apply(uint16_t macCode, int value) {
  if (value == 2 || !isModifier(macCode)) return std::nullopt;
  const bool wasHeld = held.count(macCode) != 0;
  bool down = value == 1;
  if (macCode == KeyCode::kCapsLock) {
    // Caps Lock is a toggle: only presses change it, and releases say nothing.
    if (value != 1) return std::nullopt;
    down = !wasHeld;
  }
  if (down == wasHeld) return std::nullopt;
  if (down) {
    held.insert(macCode);
  } else {
    held.erase(macCode);
  }
  return down;
}

uint64_t ModifierState::flags() const {
  uint64_t result = 0;
  for (const Side& s : sides) {
    if (held.count(s.code) != 0) result |= s.deviceBit | s.genericMask;
  }
  if (held.count(KeyCode::kCapsLock) != 0) result |= bits(ModifierFlag::CapsLock);
  if (held.count(KeyCode::kFunction) != 0) result |= bits(ModifierFlag::Function);
  return result;
}

}  // namespace plinkhaven
