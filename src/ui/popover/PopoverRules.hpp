// The status popover's rules: the status line, mode and switch-row texts, and the popover's size
// and place on screen. Qt-free; any thread. Coordinates are logical pixels, top-left origin, y down.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/PlatformWording.hpp"
#include "settings/SwitchProfile.hpp"

namespace plinkhaven::ui {

struct StatusInputs {
  bool enabled = true;
  bool muted = false;
  double volume = 1.0;
  bool secureInput = false;
  bool headphonesPaused = false;
  bool monitoring = false;
};

/// The text of the first status rule that holds.
std::string popoverStatus(const StatusInputs& inputs);

enum class StatusClick { RequestPermission, OpenSound };

/// The status click follows input monitoring, not the status text.
StatusClick statusClick(bool monitoring);

/// "combo" → "Combo": first letter upper case, the rest lower case.
std::string modeTitle(std::string_view mode);

/// A mode shows as selected only while the visualizer is on.
bool modeSelected(bool showVisualizer, std::string_view current, std::string_view mode);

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

/// min(650, h − 24), raised to min(200, h); 650 without a screen or with a height of 0 or less.
int popoverHeight(std::optional<int> availableHeight);

/// The tray icon's rectangle when it is known and not empty, else 1×1 at the cursor.
RectI popoverAnchor(std::optional<RectI> trayGeometry, PointI cursor);

/// Centred on the anchor, below it (gap 4) when the anchor's centre is in the upper half of
/// `available`, else above it; then clamped into `available` (left and top edges win when the
/// popover is larger than the screen).
PointI popoverOrigin(RectI anchor, RectI available, int width, int height);

}  // namespace plinkhaven::ui
