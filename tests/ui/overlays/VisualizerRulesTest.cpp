#include "ui/overlays/KeyboardTheme.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include "settings/KeyMap.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace plinkhaven::ui {

namespace {

TEST(VisualizerRules, BaseSizePerModeDirectionAndCount) {
  struct Case {
    const char* mode;
    const char* direction;
    int64_t combo;
    size_t recent;
    SizeD expected;
  };
  const Case cases[] = {
      {"combo", "row", 0, 0, {200, 180}},          {"combo", "row", 9, 3, {200, 180}},
      {"combo", "row", 10, 0, {258, 180}},         {"combo", "row", 99, 0, {258, 180}},
      {"combo", "row", 100, 0, {324, 180}},        {"combo", "row", 999, 0, {324, 180}},
      {"keystrokes", "row", 0, 0, {81, 86}},       {"keystrokes", "column", 0, 0, {144, 81}},
      {"keystrokes", "row", 0, 8, {480, 86}},      {"keystrokes", "column", 0, 8, {144, 480}},
      {"keystrokes", "diagonal", 0, 2, {138, 86}}, {"keyboard", "row", 5, 8, {428, 199}},
      {"Combo", "row", 5, 8, {428, 199}},          {"", "column", 0, 0, {428, 199}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(baseSize(c.mode, c.direction, c.combo, c.recent), c.expected)
        << c.mode << " " << c.direction << " " << c.combo << " " << c.recent;
  }
}

TEST(VisualizerRules, ThemesAndComboColoursMatchExactNamesOnly) {
  EXPECT_EQ(KeyboardTheme::all().size(), 15u);
  EXPECT_EQ(KeyboardTheme::find("Sakura").glow, "FFA5D6");
  EXPECT_EQ(KeyboardTheme::find("Glass Clear").frame, "AAAAAA");
  for (const char* unknown : {"midnight", "", "Glass  Clear", "glass clear", "Nope"}) {
    EXPECT_EQ(KeyboardTheme::find(unknown).id, "Midnight") << unknown;
  }
  // Only one theme has a translucent plate, one has black idle labels, one an opaque texture.
  for (const KeyboardTheme& theme : KeyboardTheme::all()) {
    EXPECT_EQ(theme.plateOpacity(), theme.id == "Glass Clear" ? 0.25 : 0.92) << theme.id;
    EXPECT_EQ(theme.blackLabel(false), theme.id == "Arctic") << theme.id;
    EXPECT_TRUE(theme.blackLabel(true)) << theme.id;
    EXPECT_EQ(theme.textureOpacity(), theme.id == "Midnight" ? 1.0 : 0.38) << theme.id;
  }
  EXPECT_EQ(comboColors().size(), 9u);
  EXPECT_EQ(comboColor("Grape"), "BE92F0");
  EXPECT_EQ(comboColor("Mono"), "FFFFFF");
  for (const char* unknown : {"pindle", "", "Frost ", "Teal"})
    EXPECT_EQ(comboColor(unknown), "FF991D") << unknown;
}

TEST(VisualizerRules, TheKeyboardVisualFillsItsBoxToThePadding) {
  EXPECT_EQ(kKeyboardWidth, 408);
  EXPECT_EQ(kKeyboardHeight, 179);
  const std::vector<KeyFrame>& caps = keyboardVisualCaps();
  ASSERT_EQ(caps.size(), 14u + 14 + 14 + 13 + 12 + 10 + 1);
  double right = 0;
  double bottom = 0;
  for (const KeyFrame& cap : caps) {
    right = std::max(right, cap.x + cap.width);
    bottom = std::max(bottom, cap.y + cap.height);
  }
  EXPECT_NEAR(right, kKeyboardWidth - kVisualizerKeyboard.padding, 1e-9);
  EXPECT_NEAR(bottom, kKeyboardHeight - kVisualizerKeyboard.padding, 1e-9);
}

TEST(VisualizerRules, BadgesMaskTypedCharactersOnlyWhilePasswordFieldsAreUnrecognised) {
  struct Case {
    uint16_t code;
    const char* what;
    bool masked;
  };
  const Case cases[] = {
      {0, "A", true},         {18, "1", true},           {43, "comma", true},   {82, "keypad 0", true},
      {69, "keypad +", true}, {49, "space", false},      {36, "return", false}, {51, "delete", false},
      {48, "tab", false},     {53, "escape", false},     {56, "shift", false},  {55, "command", false},
      {59, "control", false}, {122, "F1", false},        {123, "left", false},  {126, "up", false},
      {115, "home", false},   {121, "page down", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(badgeMasked(c.code, false, false), c.masked) << c.what;
    EXPECT_FALSE(badgeMasked(c.code, true, false)) << c.what << " as a shortcut";
    EXPECT_FALSE(badgeMasked(c.code, false, true)) << c.what << " with password fields recognised";
  }
}

}  // namespace

}  // namespace plinkhaven::ui
