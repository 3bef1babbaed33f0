// Whether an XEmbed system tray runs on the X display Qt uses: the screen's _NET_SYSTEM_TRAY_S<n>
// selection has an owner. Main thread; one round trip to the X server.
#pragma once

namespace plinkhaven {

/// False off X11 (Qt's platform is not xcb) and when no tray owns the selection.
bool xembedTrayPresent();

}  // namespace plinkhaven
