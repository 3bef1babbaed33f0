// Where each key of the key map's drawn rows sits in a view that draws a keyboard. One rule for
// every such view; each brings its own metrics. Qt-free and pure; any thread. Logical pixels,
// top-left origin, y down.
#pragma once

#include "ui/common/Geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plinkhaven::ui {

/// How a key of more than one unit fills its slot.
enum class WideKeys {
  /// Units times the row's unit; the gaps come on top.
  Scaled,
  /// As wide as the one-unit keys and the gaps it stands for, so the columns of a grid line up.
  SpanGaps,
};

/// Where the rows sit in the height.
enum class RowsAlign { Top, Centre };

struct KeyboardMetrics {
  /// The rows before this one are not drawn (1 leaves out the function row).
  size_t firstRow = 0;
  /// Left and right of every row, and above the first row when the rows sit at the top.
  double padding = 0;
  double keyGap = 0;
  double rowHeight = 0;
  double rowGap = 0;
  /// The up and down arrows share the down arrow's slot: each this high, `arrowGap` apart.
  double arrowHeight = 0;
  double arrowGap = 0;
  double minKeyWidth = 0;
  WideKeys wideKeys = WideKeys::Scaled;
  RowsAlign align = RowsAlign::Top;
};

/// One drawn key; `half` for the two halves of the arrow pair.
struct KeyFrame {
  uint16_t code = 0;
  /// Counted from the first drawn row.
  size_t row = 0;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool half = false;
  bool operator==(const KeyFrame&) const = default;
};

/// One unit's share of a row of `keys` keys adding up to `units` in a keyboard `width` wide: a
/// one-unit key's width (Scaled), or that width and one gap (SpanGaps). 0 for a row of no units.
double rowUnit(const KeyboardMetrics& metrics, double width, size_t keys, double units);

/// Every drawn key, row by row, left to right, in a keyboard `size` big: each row fills the width
/// inside the padding, the rows stand `rowGap` apart, at the top or centred (never above the
/// top). The down arrow's slot holds the up arrow above the down arrow. A width below the
/// padding and gaps gives keys no narrower than `minKeyWidth` and never below zero.
std::vector<KeyFrame> layoutKeyboard(const KeyboardMetrics& metrics, SizeD size);

}  // namespace plinkhaven::ui
