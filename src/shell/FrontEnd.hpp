// Which front end the program runs, decided from the environment before any Qt application object
// exists: windows and a tray on X11 (XWayland included) or native Wayland, or the headless
// background process. Qt aborts when its platform plugin cannot load or finds no server, so each
// candidate is checked first.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plinkhaven {

enum class FrontEnd { Windowed, Headless };

struct FrontEndChoice {
  FrontEnd frontEnd = FrontEnd::Headless;
  /// The Qt platform to set before the application object is made; empty: leave it as it is.
  std::string platform;
  /// Why there are no windows; empty when windowed.
  std::string reason;
  /// Why the platform asked for is not used; empty when it is (or none was asked for).
  std::string fallback;
};

/// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (empty counts as unset).
struct DisplayEnvironment {
  std::optional<std::string> qpaPlatform;
  std::optional<std::string> display;
  std::optional<std::string> waylandDisplay;
};

struct DisplayProbes {
  /// Whether an X server accepts a connection at `display` (empty: Xlib's default, $DISPLAY).
  std::function<bool(const std::string& display)> xServerAnswers;
  /// Whether a Wayland compositor accepts a connection at `display` (a WAYLAND_DISPLAY value).
  std::function<bool(const std::string& display)> waylandAnswers;
  /// Why Qt's platform plugin of that name (as "xcb" or "wayland") cannot be loaded; empty when it can.
  std::function<std::string(const std::string& plugin)> pluginProblem;
};

/// A chosen platform (QT_QPA_PLATFORM, a ';'-separated list tried in order, each "name:options")
/// is kept when its plugin loads and, for xcb and Wayland, its server answers. Else, or when none
/// was chosen, an answering X display gives xcb (native Wayland in Qt 6.4 keeps neither stay-on-top
/// nor input transparency, so overlays need XWayland), else an answering Wayland compositor gives
/// the Wayland platform, else headless.
FrontEndChoice chooseFrontEnd(const DisplayEnvironment& environment, const DisplayProbes& probes);

}  // namespace plinkhaven
