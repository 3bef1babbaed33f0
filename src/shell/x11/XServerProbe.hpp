// Whether an X server answers on a display, asked before Qt's xcb platform is chosen: that platform
// aborts the process when it finds none. Any thread.
#pragma once

#include <string>

namespace plinkhaven {

/// Opens and closes one connection to `display` (empty: $DISPLAY); true when it was accepted.
bool xServerAnswers(const std::string& display);

}  // namespace plinkhaven
