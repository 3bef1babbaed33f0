#include "ui/overlays/VisualizerRules.hpp"

#include "settings/KeyMap.hpp"

#include <algorithm>
#include <string>

namespace plinkhaven::ui {

SizeD baseSize(std::string_view mode, std::string_view direction, int64_t combo, size_t recentCount) {
  if (mode == "combo") {
    const auto digits = static_cast<double>(std::to_string(combo).size());
    return {std::max((digits + 1) * 66 + 60, 200.0), 180};
  }
  if (mode == "keystrokes") {
    const double extent = 57.0 * static_cast<double>(std::max<size_t>(recentCount, 1)) + 24;
    return direction == "column" ? SizeD{144, extent} : SizeD{extent, 86};
  }
  return {428, 199};
}

const std::vector<KeyFrame>& keyboardVisualCaps() {
  static const std::vector<KeyFrame> kCaps =
      layoutKeyboard(kVisualizerKeyboard, {kKeyboardWidth, kKeyboardHeight});
  return kCaps;
}

const std::array<ComboColor, 9>& comboColors() {
  static constexpr std::array<ComboColor, 9> kColors{{{"Pindle", "FF991D"},
                                                      {"Frost", "CAE9FF"},
                                                      {"Mint", "70EBC0"},
                                                      {"Sakura", "FF91BF"},
                                                      {"Gold", "F7D670"},
                                                      {"Grape", "BE92F0"},
                                                      {"Crimson", "F75871"},
                                                      {"Ocean", "5BC5F2"},
                                                      {"Mono", "FFFFFF"}}};
  return kColors;
}

std::string_view comboColor(std::string_view name) {
  for (const ComboColor& color : comboColors()) {
    if (color.name == name) return color.hex;
  }
  return "FF991D";
}

bool badgeMasked(uint16_t code, bool shortcutModifierHeld, bool passwordFieldsRecognised) {
  if (passwordFieldsRecognised || shortcutModifierHeld) return false;
  // Letters, digits, punctuation and the keypad's characters type something of their own;
  // modifiers, arrows, function keys, Return, Tab, Delete, Escape, space and the navigation keys
  // (help, home, end, page up and down, keypad clear) show as usual.
  switch (code) {
    case 71:
    case 114:
    case 115:
    case 116:
    case 119:
    case 121:
      return false;
    default:
      break;
  }
  const std::string_view category = KeyMap::category(code);
  return category == "alpha" || category == "number";
}

RectD badgeRect(size_t index, bool column) {
  const double along = static_cast<double>(index) * (kBadgeSide + kBadgeSpacing);
  return {column ? 0 : along, column ? along : 0, kBadgeSide, kBadgeSide};
}

SizeD badgesSize(size_t count, bool column) {
  if (count == 0) return {};
  const double extent = static_cast<double>(count) * (kBadgeSide + kBadgeSpacing) - kBadgeSpacing;
  return column ? SizeD{kBadgeSide, extent} : SizeD{extent, kBadgeSide};
}

std::vector<int> changedBadges(std::span<const KeyBadge> before, std::span<const KeyBadge> after) {
  std::vector<int> changed;
  for (size_t i = 0; i < after.size(); ++i) {
    if (i >= before.size() || before[i] != after[i]) changed.push_back(static_cast<int>(i));
  }
  return changed;
}

}  // namespace plinkhaven::ui
