#include "ui/settings/TonePadRules.hpp"

#include "ui/common/PercentText.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven::ui::tonepad {

namespace {

constexpr double kInset = 10;
constexpr double kDotStart = 12;
constexpr double kDotPitch = 9;
constexpr double kDotEndMargin = 8;
constexpr double kStep = 0.05;
constexpr double kAdjustStep = 0.1;

}  // namespace

double clamp01(double value) {
  // std::clamp passes NaN through.
  if (std::isnan(value) || value < 0) return 0;
  return value > 1 ? 1 : value;
}

Point handleCentre(double w, double h, Tone tone) {
  return {(w - 2 * kInset) * tone.x + kInset, (h - 2 * kInset) * tone.y + kInset};
}

Tone toneAt(double w, double h, Point point) {
  return {clamp01((point.x - kInset) / (w - 2 * kInset)), clamp01((point.y - kInset) / (h - 2 * kInset))};
}

std::vector<Point> dots(double w, double h) {
  std::vector<Point> found;
  for (double y = kDotStart; y < h - kDotEndMargin; y += kDotPitch) {
    for (double x = kDotStart; x < w - kDotEndMargin; x += kDotPitch) found.push_back({x, y});
  }
  return found;
}

Tone step(Tone tone, Arrow arrow) {
  switch (arrow) {
    case Arrow::Up:
      tone.y = std::max(tone.y - kStep, 0.0);
      break;
    case Arrow::Down:
      tone.y = std::min(tone.y + kStep, 1.0);
      break;
    case Arrow::Left:
      tone.x = std::max(tone.x - kStep, 0.0);
      break;
    case Arrow::Right:
      tone.x = std::min(tone.x + kStep, 1.0);
      break;
  }
  return tone;
}

Tone adjust(Tone tone, int direction) {
  if (direction > 0) tone.x = std::min(tone.x + kAdjustStep, 1.0);
  if (direction < 0) tone.x = std::max(tone.x - kAdjustStep, 0.0);
  return tone;
}

std::string accessibilityValue(Tone tone) {
  return "Brightness " + percentText(tone.x, " percent") + ", depth " + percentText(tone.y, " percent");
}

}  // namespace plinkhaven::ui::tonepad
