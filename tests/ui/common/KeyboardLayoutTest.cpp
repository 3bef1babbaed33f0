#include "ui/common/KeyboardLayout.hpp"

#include "settings/KeyCode.hpp"
#include "settings/KeyMap.hpp"
#include "ui/overlays/VisualizerRules.hpp"
#include "ui/playground/PlaygroundRules.hpp"
#include "ui/settings/KeyboardEditorRules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace plinkhaven::ui {
namespace {

const KeyFrame& frameOf(const std::vector<KeyFrame>& frames, uint16_t code) {
  const auto found = std::find_if(frames.begin(), frames.end(),
                                  [code](const KeyFrame& frame) { return frame.code == code; });
  if (found == frames.end()) throw std::runtime_error("no frame for " + std::to_string(code));
  return *found;
}

// Each view's metrics at the size it draws: the rows fill the inner width, stand one pitch apart,
// and the down arrow's slot holds both arrows, as wide as a one-unit key of the bottom row.
TEST(KeyboardLayout, EachViewsMetricsGiveItsOwnFrames) {
  struct Case {
    const char* view;
    KeyboardMetrics metrics;
    SizeD size;
    size_t frames;
    double firstTop;
    double topRowUnit;   // the first drawn row's unit
    double escapeWidth;  // the first key of the first drawn row
    double arrowWidth;
    double spaceWidth;
  };
  const Case cases[] = {
      {"visualizer",
       kVisualizerKeyboard,
       {408, 179},
       78,
       10,
       362.0 / 14,
       362.0 / 14,
       370.0 / 15,
       5.5 * 370 / 15},
      {"editor", kEditorKeyboard, {600, 0}, 78, 0, 603.0 / 14, 603.0 / 14 - 3, 37.2, 218.1},
      {"editor, tall", kEditorKeyboard, {600, 400}, 78, 0, 603.0 / 14, 603.0 / 14 - 3, 37.2, 218.1},
      // Five 26 px rows and four gaps, centred in 164.
      {"studio", kStudioKeyboard, {600, 164}, 64, 9, 532.0 / 15, 532.0 / 15, 548.0 / 15, 5.5 * 548 / 15},
      {"studio, short",
       kStudioKeyboard,
       {600, 100},
       64,
       0,
       532.0 / 15,
       532.0 / 15,
       548.0 / 15,
       5.5 * 548 / 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    const KeyboardMetrics& m = c.metrics;
    const std::vector<KeyFrame> frames = layoutKeyboard(m, c.size);
    ASSERT_EQ(frames.size(), c.frames);

    std::map<size_t, std::pair<double, double>> spans;  // row → (left, right)
    std::map<size_t, double> tops;
    for (const KeyFrame& frame : frames) {
      auto [span, fresh] = spans.try_emplace(frame.row, frame.x, frame.x + frame.width);
      span->second.first = std::min(span->second.first, frame.x);
      span->second.second = std::max(span->second.second, frame.x + frame.width);
      if (frame.code != KeyCode::kDownArrow) tops.try_emplace(frame.row, frame.y);
      EXPECT_EQ(frame.half, frame.code == KeyCode::kUpArrow || frame.code == KeyCode::kDownArrow)
          << frame.code;
      EXPECT_EQ(frame.height, frame.half ? m.arrowHeight : m.rowHeight) << frame.code;
      EXPECT_EQ(frame.y,
                tops[frame.row] + (frame.code == KeyCode::kDownArrow ? m.arrowHeight + m.arrowGap : 0))
          << frame.code;
    }
    ASSERT_EQ(spans.size(), 6 - m.firstRow);
    for (const auto& [row, span] : spans) {
      EXPECT_DOUBLE_EQ(span.first, m.padding) << "row " << row;
      EXPECT_NEAR(span.second, c.size.width - m.padding, 1e-9) << "row " << row;
      EXPECT_DOUBLE_EQ(tops[row], c.firstTop + static_cast<double>(row) * (m.rowHeight + m.rowGap))
          << "row " << row;
    }

    const auto topRow = KeyMap::row(m.firstRow);
    const double topUnits = std::accumulate(topRow.begin(), topRow.end(), 0.0,
                                            [](double sum, const KeySpec& key) { return sum + key.width; });
    EXPECT_NEAR(rowUnit(m, c.size.width, topRow.size(), topUnits), c.topRowUnit, 1e-9);
    EXPECT_NEAR(frames.front().width, c.escapeWidth, 1e-9);
    EXPECT_NEAR(frameOf(frames, KeyCode::kSpace).width, c.spaceWidth, 1e-9);

    // The up arrow just before the down arrow, both in the left arrow's row and one slot.
    const auto up = std::find_if(frames.begin(), frames.end(),
                                 [](const KeyFrame& frame) { return frame.code == KeyCode::kUpArrow; });
    ASSERT_NE(up, frames.end());
    ASSERT_NE(up + 1, frames.end());
    const KeyFrame& down = *(up + 1);
    const KeyFrame& left = frameOf(frames, KeyCode::kLeftArrow);
    EXPECT_EQ(down.code, KeyCode::kDownArrow);
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const KeyFrame& frame) { return frame.code == KeyCode::kUpArrow; }),
              1);
    EXPECT_EQ(up->y, left.y);
    EXPECT_EQ(down.x, up->x);
    EXPECT_NEAR(up->width, c.arrowWidth, 1e-9);
    EXPECT_EQ(down.width, up->width);
    EXPECT_EQ(up->width, left.width);
    EXPECT_NEAR(up->x, left.x + left.width + m.keyGap, 1e-9);
  }
}

// Too narrow a keyboard leaves no key below its floor: the studio's 8, zero elsewhere.
TEST(KeyboardLayout, NoKeyNarrowerThanItsFloor) {
  const struct {
    KeyboardMetrics metrics;
    double width;
  } cases[] = {{kStudioKeyboard, 40},
               {kStudioKeyboard, 0},
               {kEditorKeyboard, 0},
               {kEditorKeyboard, -5},
               {kVisualizerKeyboard, 10}};
  for (const auto& c : cases) {
    for (const KeyFrame& frame : layoutKeyboard(c.metrics, {c.width, 0})) {
      EXPECT_GE(frame.width, std::max(c.metrics.minKeyWidth, 0.0)) << c.width << " " << frame.code;
    }
  }
}

}  // namespace
}  // namespace plinkhaven::ui
