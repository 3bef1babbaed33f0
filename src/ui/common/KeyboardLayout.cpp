#include "ui/common/KeyboardLayout.hpp"

#include "settings/KeyCode.hpp"
#include "settings/KeyMap.hpp"

#include <algorithm>
#include <numeric>

namespace plinkhaven::ui {

double rowUnit(const KeyboardMetrics& metrics, double width, size_t keys, double units) {
  if (units <= 0) return 0;
  const double inner = std::max(width, 0.0) - 2 * metrics.padding;
  if (metrics.wideKeys == WideKeys::SpanGaps) return (inner + metrics.keyGap) / units;
  const double gaps = metrics.keyGap * static_cast<double>(keys > 0 ? keys - 1 : 0);
  return (inner - gaps) / units;
}

std::vector<KeyFrame> layoutKeyboard(const KeyboardMetrics& metrics, SizeD size) {
  const auto allRows = KeyMap::rows();
  const size_t first = std::min(metrics.firstRow, allRows.size());
  const double count = static_cast<double>(allRows.size() - first);
  const double pitch = metrics.rowHeight + metrics.rowGap;
  double y = metrics.padding;
  if (metrics.align == RowsAlign::Centre) {
    const double rowsHeight = count * metrics.rowHeight + std::max(count - 1, 0.0) * metrics.rowGap;
    y = std::max((size.height - rowsHeight) / 2, 0.0);
  }
  const bool spanGaps = metrics.wideKeys == WideKeys::SpanGaps;
  const auto keyWidth = [&](double units, double unit) {
    const double width = spanGaps ? units * unit - metrics.keyGap : unit * units;
    return std::max({width, metrics.minKeyWidth, 0.0});
  };
  std::vector<KeyFrame> frames;
  frames.reserve(KeyMap::all().size());
  for (size_t r = first; r < allRows.size(); ++r) {
    const auto row = allRows[r];
    const double units = std::accumulate(row.begin(), row.end(), 0.0,
                                         [](double sum, const KeySpec& key) { return sum + key.width; });
    const double unit = rowUnit(metrics, size.width, row.size(), units);
    const size_t index = r - first;
    double x = metrics.padding;
    for (const KeySpec& key : row) {
      const double width = keyWidth(key.width, unit);
      if (key.code == KeyCode::kDownArrow) {
        frames.push_back({KeyCode::kUpArrow, index, x, y, width, metrics.arrowHeight, true});
        frames.push_back({KeyCode::kDownArrow, index, x, y + metrics.arrowHeight + metrics.arrowGap, width,
                          metrics.arrowHeight, true});
      } else {
        frames.push_back({key.code, index, x, y, width, metrics.rowHeight, false});
      }
      x += spanGaps ? key.width * unit : unit * key.width + metrics.keyGap;
    }
    y += pitch;
  }
  return frames;
}

}  // namespace plinkhaven::ui
