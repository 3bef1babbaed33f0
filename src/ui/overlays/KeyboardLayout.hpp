// Where each cap of the keyboard visual sits: the map's six rows stacked 3 apart, keys 2 apart,
// every row exactly 388 wide whatever its units, inside 10 of padding (408 × 179 in all). The up
// and down arrows share one unit-wide slot, each half 11.5 high. Pure; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace plinkhaven::overlays {

struct CapRect {
  uint16_t code = 0;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

inline constexpr double kKeyboardRowWidth = 388;
inline constexpr double kKeyboardPadding = 10;
inline constexpr double kKeyboardWidth = kKeyboardRowWidth + 2 * kKeyboardPadding;  // 408
inline constexpr double kKeyboardHeight = 6 * 24 + 5 * 3 + 2 * kKeyboardPadding;    // 179

/// One row's unit: (388 − 2(n − 1)) / W for n keys of W units in all.
double rowUnit(int keys, double units);

/// Every cap, row by row, left to right, in the 408 × 179 box; the up arrow (126) just before
/// the down arrow (125).
const std::vector<CapRect>& keyboardLayout();

}  // namespace plinkhaven::overlays
