// Where the notch tab hangs, and whether another program's full-screen window covers its screen.
// The tab hangs from the lower edge of the desktop's top bar (the screen's top inset), on the
// first screen that has one, else on the main screen. Top-left, y-down logical pixels. Pure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "settings/AppSettings.hpp"
#include "shell/overlays/Placement.hpp"

namespace plinkhaven::overlays {

inline constexpr double kNotchWidth = 400;
inline constexpr double kNotchCollapsedHeight = 32;
inline constexpr double kNotchExpandedHeight = 222;
/// Less than this on each of x, y, width and height counts as covering the display.
inline constexpr double kFullscreenTolerance = 3;

/// The height of the band at the screen's top that other windows cannot use; 0 without a top bar.
double topInset(const ScreenArea& screen);
/// The index of the first screen with a top inset, else `primary`.
std::optional<size_t> notchScreen(const std::vector<ScreenArea>& screens, std::optional<size_t> primary);
/// Centred, hanging from the top inset, 32 or 222 high.
RectD notchFrame(const ScreenArea& screen, bool expanded);

/// A window's bounds in device pixels as logical pixels on `screen`: the screen's origin is the
/// same in both, sizes and offsets from it shrink by `pixelRatio`.
RectD logicalBounds(RectD device, RectD screen, double pixelRatio);

/// Both taken with non-negative sizes, they differ by less than 3 in x, y, width and height.
bool coversDisplay(RectD window, RectD display);

/// A managed window in stacking order, as the window manager lists it.
struct StackedWindow {
  int64_t pid = 0;
  /// A normal window (or one without a type); docks, desktops and panels are not.
  bool normal = true;
  bool hidden = false;
  RectD bounds;
};

/// What the window manager says about the front of the desktop.
struct FrontWindows {
  /// The active window's process; none when the window or its pid is unknown.
  std::optional<int64_t> activePid;
  std::vector<StackedWindow> windows;
};

/// True when a shown normal window of the active program, not ours, covers `display` (the tab's
/// screen, none when the tab has no screen). No list of windows answers false.
bool decideFullscreen(const std::optional<FrontWindows>& front, int64_t ourPid,
                      const std::optional<RectD>& display);

/// Whether the tab shows: on, and not stepping aside for a full-screen window. `fullscreen` is
/// asked only when both settings call for it.
bool notchShown(const AppSettings& settings, const std::function<bool()>& fullscreen);

}  // namespace plinkhaven::overlays
