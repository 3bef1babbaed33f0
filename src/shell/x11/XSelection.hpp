// Who owns a per-screen selection on the X display Qt uses (a tray, a compositor). Main thread.
#pragma once

#include <string>

namespace plinkhaven {

/// True when `<prefix><default screen number>` has an owner; false off X11 (Qt's platform is
/// not xcb). One round trip.
bool screenSelectionOwned(const std::string& prefix);

/// A compositing manager runs: without one, nothing drawn is translucent.
inline bool compositorRunning() { return screenSelectionOwned("_NET_WM_CM_S"); }

}  // namespace plinkhaven
