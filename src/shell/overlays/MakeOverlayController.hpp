// The overlay controller on the real panels, screens, cursor, timer and state. Main thread.
#pragma once

#include "shell/overlays/OverlayController.hpp"

#include <functional>
#include <memory>

namespace plinkhaven {

class AppState;

struct OverlayWindowOptions {
  /// Panels can be shown: on X11 (XWayland included). Qt 6.4 keeps neither input transparency nor
  /// stay-on-top on native Wayland.
  bool panels = false;
  /// Whether a compositor runs, asked at each new panel and at each change of the state's
  /// compositing.
  std::function<bool()> composited;
};

/// Panels only on xcb, with the X server's compositor answer; elsewhere it logs once why not.
std::unique_ptr<OverlayController> makeOverlayController(AppState& state);
std::unique_ptr<OverlayController> makeOverlayController(AppState& state, OverlayWindowOptions options);

}  // namespace plinkhaven
