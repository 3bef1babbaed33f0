#include "common/LuminosityBlend.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven {

namespace {

struct Rgb {
  double r;
  double g;
  double b;
};

double lum(const Rgb& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

Rgb clipColor(Rgb c) {
  const double l = lum(c);
  const double n = std::min({c.r, c.g, c.b});
  const double x = std::max({c.r, c.g, c.b});
  auto scale = [&](double factor) {
    c = {l + (c.r - l) * factor, l + (c.g - l) * factor, l + (c.b - l) * factor};
  };
  if (n < 0.0) {
    scale(l / (l - n));
  }
  if (x > 255.0) {
    scale((255.0 - l) / (x - l));
  }
  return c;
}

uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

Rgb8 luminosityBlend(Rgb8 backdrop, Rgb8 source) {
  const Rgb base{double(backdrop.red), double(backdrop.green), double(backdrop.blue)};
  const double d = lum({double(source.red), double(source.green), double(source.blue)}) - lum(base);
  const Rgb out = clipColor({base.r + d, base.g + d, base.b + d});
  return {toByte(out.r), toByte(out.g), toByte(out.b)};
}

}  // namespace plinkhaven
