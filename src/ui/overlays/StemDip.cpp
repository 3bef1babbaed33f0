#include "ui/overlays/StemDip.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven::ui {

StemDip::StemDip(PointD bottom)
    : bottom_{static_cast<int>(std::lround(bottom.x)), static_cast<int>(std::lround(bottom.y))} {}

void StemDip::press(double nowMs) {
  startDepth_ = depthAt(nowMs);
  pressedAt_ = nowMs;
}

double StemDip::depthAt(double nowMs) const {
  if (!pressedAt_) return 0;
  const double since = std::max(0.0, nowMs - *pressedAt_);
  const double down = kDownMs * (1 - startDepth_);
  if (since < down) return startDepth_ + since / kDownMs;
  return std::max(0.0, 1 - (since - down) / kUpMs);
}

StemPixels StemDip::offsetAt(double nowMs) const {
  const double depth = depthAt(nowMs);
  return {static_cast<int>(std::lround(bottom_.x * depth)), static_cast<int>(std::lround(bottom_.y * depth))};
}

std::optional<double> StemDip::nextChangeAfter(double nowMs) const {
  if (!pressedAt_) return std::nullopt;
  const double end = *pressedAt_ + kDownMs * (1 - startDepth_) + kUpMs;
  // Millisecond steps: the whole dip is under 200 of them and is looked at once per frame asked.
  const StemPixels now = offsetAt(nowMs);
  for (double t = std::floor(nowMs) + 1; t <= end + 1; ++t) {
    if (!(offsetAt(t) == now)) return t;
  }
  return std::nullopt;
}

}  // namespace plinkhaven::ui
