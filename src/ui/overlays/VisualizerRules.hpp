// What the visualizer panel shows and how big it is before scaling: the base size per mode, where
// the keyboard visual's caps sit, the combo colours, and which keystroke badges are masked. Pure;
// any thread.
#pragma once

#include "ui/common/Geometry.hpp"
#include "ui/common/KeyboardLayout.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace plinkhaven::ui {

/// The unscaled size of the visual: "combo" grows with the digits of `combo`, "keystrokes" with
/// the recent keys (at least one) along "column" or a row; any other mode is the keyboard.
SizeD baseSize(std::string_view mode, std::string_view direction, int64_t combo, size_t recentCount);

/// The keyboard visual: six rows 3 apart, keys 2 apart, every row 388 wide whatever its units,
/// inside 10 of padding; the arrow halves 11.5 high, 1 apart.
inline constexpr KeyboardMetrics kVisualizerKeyboard{
    .padding = 10, .keyGap = 2, .rowHeight = 24, .rowGap = 3, .arrowHeight = 11.5, .arrowGap = 1};
inline constexpr double kKeyboardWidth = 388 + 2 * kVisualizerKeyboard.padding;  // 408
inline constexpr double kKeyboardHeight = 6 * kVisualizerKeyboard.rowHeight + 5 * kVisualizerKeyboard.rowGap +
                                          2 * kVisualizerKeyboard.padding;  // 179

/// Every cap of the keyboard visual in its 408 × 179 box, laid out once.
const std::vector<KeyFrame>& keyboardVisualCaps();

struct ComboColor {
  std::string_view name;
  std::string_view hex;
};

/// The nine combo-counter colours, in picker order.
const std::array<ComboColor, 9>& comboColors();
/// The hex of the colour named exactly `name`; "FF991D" for any other name.
std::string_view comboColor(std::string_view name);

/// Whether a keystroke badge hides its key as "•": only while password fields cannot be
/// recognised, and only for a key that types a character (letter, digit, punctuation, keypad)
/// pressed without a modifier other than Shift. Modifiers, shortcuts and other keys show.
bool badgeMasked(uint16_t code, bool shortcutModifierHeld, bool passwordFieldsRecognised);

/// What one keystroke badge shows.
struct KeyBadge {
  uint16_t code = 0;
  bool pressed = false;  // the pressed cap: its key is held
  bool masked = false;   // "•" instead of the key
  bool operator==(const KeyBadge&) const = default;
};

/// A badge's box: 52 × 52, each 57 further down a column or along a row.
inline constexpr double kBadgeSide = 52;
inline constexpr double kBadgeSpacing = 5;
RectD badgeRect(size_t index, bool column);
/// All `count` badges' boxes together; empty without badges.
SizeD badgesSize(size_t count, bool column);

/// The badges of `after` that show something else than at the same place in `before`, new places
/// included, in order: a badge is known by its place, so a key touches only the badges it changes.
std::vector<int> changedBadges(std::span<const KeyBadge> before, std::span<const KeyBadge> after);

}  // namespace plinkhaven::ui
