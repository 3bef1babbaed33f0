// Which front end the program runs, decided from the environment before any Qt application object
// exists: windows and a tray on X11 (XWayland included), or the headless background process.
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
};

/// Whether an X server accepts a connection at `display` (empty: Xlib's default, $DISPLAY).
using XServerProbe = std::function<bool(const std::string& display)>;

/// `qpaPlatform` and `display` are QT_QPA_PLATFORM and DISPLAY (empty counts as unset). A chosen
/// platform is kept; else an X display gives xcb (Qt 6.4 on native Wayland ignores stay-on-top,
/// and no Wayland plugin is installed); else headless. Qt aborts when xcb finds no server, so on
/// xcb `xServerAnswers` is asked first, and a display that does not answer counts as none.
FrontEndChoice chooseFrontEnd(const std::optional<std::string>& qpaPlatform,
                              const std::optional<std::string>& display, const XServerProbe& xServerAnswers);

}  // namespace plinkhaven
