// The status popover's rules: the status line (which the tray icon's tool tip follows), mode and
// switch-row texts, and the popover's size and place on screen. Qt-free; any thread. Coordinates
// are logical pixels, top-left origin, y down.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/PlatformWording.hpp"
#include "settings/SwitchProfile.hpp"
#include "ui/common/EffectOptionLabels.hpp"
#include "ui/common/SoundStatus.hpp"

namespace plinkhaven::ui {

inline constexpr std::string_view kTrayToolTip = "Plinkhaven \u00B7 Mechanical keyboard sounds";

/// The popover's status line.
std::string_view popoverStatusText(SoundStatus status);

/// The tray icon's tool tip: the program's line, unless nothing can sound.
std::string trayToolTip(SoundStatus status);

enum class StatusClick { RequestPermission, OpenSound };

/// The status click follows input monitoring, not the status text.
StatusClick statusClick(bool monitoring);

/// "combo" → "Combo": first letter upper case, the rest lower case.
std::string modeTitle(std::string_view mode);

/// A mode shows as selected only while the visualizer is on.
bool modeSelected(bool showVisualizer, std::string_view current, std::string_view mode);

/// The mute button's symbol: a struck speaker while muted.
std::string_view muteButtonSymbol(bool muted);

/// "Adjust " + the row title in lower case + " volume…".
std::string volumeItemText(std::string_view rowTitle);

/// "<brand> · <name>", the switch row's accessible name.
std::string switchRowLabel(const SwitchProfile& profile);
/// The switch row's tool tip.
std::string switchRowHelp(const SwitchProfile& profile);

inline constexpr std::string_view kEnableHelp =
    PlatformWording::reworded("Enable or pause typing sounds across your Mac");
inline constexpr std::string_view kQuitShortcut = PlatformWording::reworded("Command-Q");

struct RectI {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const RectI&) const = default;
};

struct PointI {
  int x = 0;
  int y = 0;
  bool operator==(const PointI&) const = default;
};

inline constexpr int kPopoverWidth = 328;
/// The popover's least distance from the screen's edges, where the screen has room for it.
inline constexpr int kEdgeGap = 6;

/// min(650, h − 24), raised to min(200, h); 650 without a screen or with a height of 0 or less.
int popoverHeight(std::optional<int> availableHeight);

/// The tray icon's rectangle when it is known and not empty, else 1×1 at the cursor.
RectI popoverAnchor(std::optional<RectI> trayGeometry, PointI cursor);

/// Centred on the anchor, below it (gap 4) when the anchor's centre is in the upper half of
/// `available`, else above it; then clamped into `available` (left and top edges win when the
/// popover is larger than the screen).
PointI popoverOrigin(RectI anchor, RectI available, int width, int height);

}  // namespace plinkhaven::ui
