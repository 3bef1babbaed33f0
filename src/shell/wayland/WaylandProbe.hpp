// Whether a Wayland compositor listens where WAYLAND_DISPLAY points, asked before Qt's Wayland
// platform is chosen: that platform aborts the process when it finds none. Any thread.
#pragma once

#include <string>

namespace plinkhaven {

/// Connects to and leaves `display`'s socket: an absolute path, or a name in $XDG_RUNTIME_DIR.
bool waylandCompositorAnswers(const std::string& display);

}  // namespace plinkhaven
