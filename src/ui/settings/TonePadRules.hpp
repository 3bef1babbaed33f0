// The key tone pad's geometry and steps: the handle's place for a tone, the tone under the pointer,
// the dot grid, and the keyboard and accessibility steps. Qt-free; any thread. Sizes are logical
// pixels in the pad's own coordinates, y down.
#pragma once

#include "settings/AppSettings.hpp"

#include <string>
#include <vector>

namespace plinkhaven::ui::tonepad {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

/// 0 for a value below 0 or not a number, 1 above 1, else the value.
double clamp01(double value);

/// The handle's centre on a `w` × `h` pad: 10 in from every edge at the ends of each axis.
Point handleCentre(double w, double h, Tone tone);

/// The tone under `point`, each axis clamped to 0…1; a pad too small for its inset still gives no NaN.
Tone toneAt(double w, double h, Point point);

/// The top-left corners of the grid's dots: x, y = 12, 21, 30, … while below the side − 8.
std::vector<Point> dots(double w, double h);

enum class Arrow { Up, Down, Left, Right };

/// One arrow key: 0.05 along its axis (up lowers the depth), kept within 0…1.
Tone step(Tone tone, Arrow arrow);

/// One accessibility increment (`direction` > 0) or decrement (< 0): brightness ±0.1, within 0…1.
Tone adjust(Tone tone, int direction);

/// "Brightness 56 percent, depth 50 percent".
std::string accessibilityValue(Tone tone);

}  // namespace plinkhaven::ui::tonepad
