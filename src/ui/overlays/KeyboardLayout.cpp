#include "ui/overlays/KeyboardLayout.hpp"

#include "settings/KeyMap.hpp"

namespace plinkhaven::overlays {

namespace {

constexpr double kKeyGap = 2;
constexpr double kRowGap = 3;
constexpr double kRowHeight = 24;
constexpr double kArrowHeight = 11.5;
constexpr uint16_t kDownArrow = 125;
constexpr uint16_t kUpArrow = 126;

std::vector<CapRect> build() {
  std::vector<CapRect> caps;
  double y = kKeyboardPadding;
  for (const auto& row : KeyMap::rows()) {
    double units = 0;
    for (const KeySpec& key : row) units += key.width;
    const double unit = rowUnit(static_cast<int>(row.size()), units);
    double x = kKeyboardPadding;
    for (const KeySpec& key : row) {
      const double width = unit * key.width;
      if (key.code == kDownArrow) {
        // The pair takes one unit whatever the down arrow's own width.
        caps.push_back({kUpArrow, x, y, unit, kArrowHeight});
        caps.push_back({kDownArrow, x, y + kArrowHeight + 1, unit, kArrowHeight});
      } else {
        caps.push_back({key.code, x, y, width, kRowHeight});
      }
      x += width + kKeyGap;
    }
    y += kRowHeight + kRowGap;
  }
  return caps;
}

}  // namespace

double rowUnit(int keys, double units) {
  return (kKeyboardRowWidth - kKeyGap * (keys - 1)) / (units > 0 ? units : 1);
}

const std::vector<CapRect>& keyboardLayout() {
  static const std::vector<CapRect> kCaps = build();
  return kCaps;
}

}  // namespace plinkhaven::overlays
