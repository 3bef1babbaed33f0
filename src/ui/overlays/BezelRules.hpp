// Where the bezel's glows go and how soft they are. Top-left, y-down logical pixels. Qt-free.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace plinkhaven::ui {

struct GlowRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const GlowRect&) const = default;
};

inline constexpr double kBezelGlowOpacity = 0.65;
inline constexpr double kBezelGlowWidth = 200;

/// The blur radius for `AppSettings.bezelBlend` (0 to 1): 14 to 38.
double bezelBlurRadius(double blend);
/// The ellipse of one key's glow on a strip of `width` × `height`: centred at the key's place
/// along the keyboard (the middle for a code outside the key map), its crown 0.2·height down.
GlowRect bezelGlowRect(uint16_t code, double width, double height);
/// The keys that glow: the held ones, else the last key typed.
std::vector<uint16_t> bezelKeys(const std::set<uint16_t>& held, uint16_t lastKey);

}  // namespace plinkhaven::ui
