// The luminosity blend mode (the backdrop's hue and saturation with the source's luminosity) on
// 8-bit sRGB values as they stand, without linearising. QPainter has no such composition mode.
#pragma once

#include <cstdint>

namespace plinkhaven {

struct Rgb8 {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb8&) const = default;
};

/// SetLum(backdrop, Lum(source)) with Lum = 0.3r + 0.59g + 0.11b: the difference in luminosity is
/// added to every channel, then the colour is pulled back into range around its luminosity
/// (ClipColor). Rounded to the nearest value. Mixing the result with the backdrop is the caller's.
Rgb8 luminosityBlend(Rgb8 backdrop, Rgb8 source);

}  // namespace plinkhaven
