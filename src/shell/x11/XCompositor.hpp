// Whether a compositing manager runs on the X display, so windows with an alpha channel show
// through where they are transparent.
#pragma once

namespace plinkhaven {

/// A compositing manager owns the display's screen selection; false without an X display.
bool xCompositorRunning();

}  // namespace plinkhaven
