// Where the visualizer panel goes: the screen under the mouse, the pin's place in its usable area
// (or beside the cursor, or at random), the fit that keeps it on screen, and the scale the visual
// is then drawn at. Qt's top-left, y-down logical pixels. Pure; any thread.
#pragma once

#include "ui/overlays/VisualizerRules.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace plinkhaven {

struct Random;

}  // namespace plinkhaven

namespace plinkhaven::overlays {

struct PointD {
  double x = 0;
  double y = 0;
};

struct RectD {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const RectD&) const = default;
  /// Half-open: [x, x + width) × [y, y + height), so a point on a seam belongs to one screen.
  bool contains(PointD p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct ScreenArea {
  RectD frame;
  RectD available;  // the frame less the desktop's panels
};

struct PlacementInput {
  ui::SizeD base;    // the visual's unscaled size
  double scale = 1;  // the user's scale
  double gap = 10;   // between the cursor and the panel
  std::string_view pin;
  std::string_view anchor;
  PointD mouse;
  std::vector<ScreenArea> screens;  // in the desktop's order
  std::optional<size_t> primary;    // index of the main screen
  double u1 = 0;                    // two uniform fractions in [0, 1], drawn on every call
  double u2 = 0;
};

struct Placement {
  RectD frame;
  double presentationScale = 1;
};

/// The margin between the usable area and the screen's visible frame.
inline constexpr double kScreenMargin = 12;

/// None when there is no screen at all.
std::optional<Placement> place(const PlacementInput& in);

/// Whether the pointer decides where the panel goes: a panel beside the cursor follows it, and of
/// several screens the one under it is chosen. A fixed or random place on the only screen does not
/// depend on it.
bool placedByPointer(std::string_view pin, size_t screenCount);

/// A uniform fraction in the closed range [0, 1].
double randomFraction(Random& random);

}  // namespace plinkhaven::overlays
