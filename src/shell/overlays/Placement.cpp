#include "shell/overlays/Placement.hpp"

#include "common/Random.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven::overlays {

namespace {

constexpr std::string_view kFixedPins[] = {"top-left",    "top-center",    "top-right",    "left",  "right",
                                           "bottom-left", "bottom-center", "bottom-right", "random"};

const ScreenArea* screenUnder(const PlacementInput& in) {
  for (const ScreenArea& screen : in.screens) {
    if (screen.frame.contains(in.mouse)) return &screen;
  }
  if (in.primary && *in.primary < in.screens.size()) return &in.screens[*in.primary];
  return nullptr;
}

PointD cursorPoint(const PlacementInput& in, double w, double h) {
  const std::string_view anchor = in.anchor;
  const double g = in.gap;
  PointD p;
  if (anchor.find("center") != std::string_view::npos) {
    p.x = in.mouse.x - w / 2;
  } else if (anchor.find("left") != std::string_view::npos) {
    p.x = in.mouse.x - w - g;
  } else {
    p.x = in.mouse.x + g;
  }
  if (anchor == "left" || anchor == "right") {
    p.y = in.mouse.y - h / 2;
  } else if (anchor.starts_with("top")) {
    p.y = in.mouse.y - g - h;  // above the cursor
  } else {
    p.y = in.mouse.y + g;  // below it
  }
  return p;
}

}  // namespace

std::optional<Placement> place(const PlacementInput& in) {
  const ScreenArea* screen = screenUnder(in);
  if (screen == nullptr) return std::nullopt;
  const double w = in.base.width * in.scale;
  const double h = in.base.height * in.scale;
  const RectD& visible = screen->available;
  const double minX = visible.x + kScreenMargin;
  const double minY = visible.y + kScreenMargin;
  const double areaWidth = visible.width - 2 * kScreenMargin;
  const double areaHeight = visible.height - 2 * kScreenMargin;
  const double f =
      std::max(0.0, std::min({1.0, areaWidth / std::max(w, 1.0), areaHeight / std::max(h, 1.0)}));
  const double fw = f * w;
  const double fh = f * h;
  const double hiX = minX + areaWidth - fw;
  const double hiY = minY + areaHeight - fh;
  const double midX = (minX + hiX) / 2;
  const double midY = (minY + hiY) / 2;

  const std::string_view pin = in.pin;
  PointD p;
  if (pin == "top-left") {
    p = {minX, minY};
  } else if (pin == "top-center") {
    p = {midX, minY};
  } else if (pin == "top-right") {
    p = {hiX, minY};
  } else if (pin == "left") {
    p = {minX, midY};
  } else if (pin == "right") {
    p = {hiX, midY};
  } else if (pin == "bottom-left") {
    p = {minX, hiY};
  } else if (pin == "bottom-center") {
    p = {midX, hiY};
  } else if (pin == "bottom-right") {
    p = {hiX, hiY};
  } else if (pin == "random") {
    p = {minX + in.u1 * (hiX - minX), minY + in.u2 * (hiY - minY)};
  } else {
    p = cursorPoint(in, fw, fh);
  }
  // The lower bound first, then the upper: an area smaller than the panel keeps its top-left.
  const auto clamp = [](double v, double lo, double hi) { return std::min(std::max(v, lo), hi); };
  const RectD frame{clamp(p.x, minX, hiX), clamp(p.y, minY, hiY), fw, fh};
  return Placement{frame, in.scale * f};
}

bool placedByPointer(std::string_view pin, size_t screenCount) {
  return screenCount > 1 || std::ranges::find(kFixedPins, pin) == std::end(kFixedPins);
}

double randomFraction(Random& random) {
  constexpr double kMax = 9007199254740991.0;  // 2^53 − 1
  return static_cast<double>(random.next() >> 11) / kMax;
}

}  // namespace plinkhaven::overlays
