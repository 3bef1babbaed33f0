// One mouse-button event as the sound engine plays it: which way, and which button (0 is the
// primary button, as the input layer numbers them). A plain value; any thread.
#pragma once

#include "audio/KeyPress.hpp"

#include <cstdint>

namespace plinkhaven {

struct MouseClick {
  KeyAction action = KeyAction::Down;
  int64_t button = 0;

  constexpr bool down() const { return action == KeyAction::Down; }
  constexpr bool isPrimary() const { return button == 0; }
  bool operator==(const MouseClick&) const = default;
};

}  // namespace plinkhaven
