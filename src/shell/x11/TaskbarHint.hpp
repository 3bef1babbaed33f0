// Keeps a window out of the desktop's task bar, for a user who turned "Show in task bar" off.
// Main thread.
#pragma once

class QWindow;

namespace plinkhaven {

/// Adds _NET_WM_STATE_SKIP_TASKBAR to the state of `window`, which must not be shown: the window
/// manager reads the state when the window maps, and Qt keeps atoms it does not manage. Does
/// nothing off the xcb platform.
void skipTaskbar(QWindow& window);

}  // namespace plinkhaven
