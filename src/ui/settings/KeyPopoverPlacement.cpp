#include "ui/settings/KeyPopoverPlacement.hpp"

#include <algorithm>
#include <array>

namespace plinkhaven::ui {

namespace {

/// `length` centred on `centre`, moved to lie within [start, start + extent] (its start first).
double centredWithin(double centre, double length, double start, double extent) {
  return std::max(start, std::min(centre - length / 2, start + extent - length));
}

double arrowWithin(double tip, double length) {
  if (length <= 2 * kArrowInset) return length / 2;
  return std::clamp(tip, kArrowInset, length - kArrowInset);
}

}  // namespace

PanelPlace placeKeyPanel(const RectD& key, SizeD panel, const RectD& area) {
  const double keyCentreX = key.x + key.width / 2;
  const double keyCentreY = key.y + key.height / 2;
  // The room on each side of the key, in PanelSide's order, less the gap.
  const std::array<double, 4> room{
      area.y + area.height - (key.y + key.height) - kPanelGap,
      key.y - area.y - kPanelGap,
      area.x + area.width - (key.x + key.width) - kPanelGap,
      key.x - area.x - kPanelGap,
  };
  const std::array<double, 4> needed{panel.height, panel.height, panel.width, panel.width};
  size_t chosen = 0;
  while (chosen < room.size() && room[chosen] < needed[chosen]) ++chosen;
  if (chosen == room.size()) {
    // Nothing fits: the side that hides the least of the key.
    chosen = 0;
    for (size_t side = 1; side < room.size(); ++side) {
      if (room[side] - needed[side] > room[chosen] - needed[chosen]) chosen = side;
    }
  }

  PanelPlace place{.side = static_cast<PanelSide>(chosen)};
  switch (place.side) {
    case PanelSide::Below:
    case PanelSide::Above: {
      const double y =
          place.side == PanelSide::Below ? key.y + key.height + kPanelGap : key.y - kPanelGap - panel.height;
      place.origin = {centredWithin(keyCentreX, panel.width, area.x, area.width),
                      std::clamp(y, area.y, std::max(area.y, area.y + area.height - panel.height))};
      place.arrow = {arrowWithin(keyCentreX - place.origin.x, panel.width),
                     place.side == PanelSide::Below ? 0 : panel.height};
      break;
    }
    case PanelSide::Right:
    case PanelSide::Left: {
      const double x =
          place.side == PanelSide::Right ? key.x + key.width + kPanelGap : key.x - kPanelGap - panel.width;
      place.origin = {std::clamp(x, area.x, std::max(area.x, area.x + area.width - panel.width)),
                      centredWithin(keyCentreY, panel.height, area.y, area.height)};
      place.arrow = {place.side == PanelSide::Right ? 0 : panel.width,
                     arrowWithin(keyCentreY - place.origin.y, panel.height)};
      break;
    }
  }
  return place;
}

}  // namespace plinkhaven::ui
