#include "ui/overlays/KeyboardLayout.hpp"
#include "ui/overlays/KeyboardTheme.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include "settings/KeyMap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace plinkhaven::overlays {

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

TEST(KeyboardLayout, EveryRowFillsTheGridAndTheArrowPairSharesOneSlot) {
  EXPECT_NEAR(rowUnit(14, 14), 25.857, 0.001);       // the function row
  EXPECT_NEAR(rowUnit(10, 15), 24.667, 0.001);       // the space row
  std::map<double, std::pair<double, double>> rows;  // top → (left, right)
  const std::vector<CapRect>& caps = keyboardLayout();
  for (const CapRect& cap : caps) {
    const double top = cap.code == 125 ? cap.y - 12.5 : cap.y;
    auto [it, fresh] = rows.try_emplace(top, cap.x, cap.x + cap.width);
    if (!fresh) {
      it->second.first = std::min(it->second.first, cap.x);
      it->second.second = std::max(it->second.second, cap.x + cap.width);
    }
    EXPECT_LE(cap.y + cap.height, kKeyboardHeight - kKeyboardPadding + 1e-9) << cap.code;
  }
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& [top, span] : rows) {
    EXPECT_DOUBLE_EQ(span.first, 10) << top;
    EXPECT_NEAR(span.second, 398, 1e-9) << top;
  }
  const auto find = [&](uint16_t code) {
    return *std::find_if(caps.begin(), caps.end(), [code](const CapRect& c) { return c.code == code; });
  };
  const CapRect up = find(126);
  const CapRect down = find(125);
  EXPECT_EQ(up.x, down.x);
  EXPECT_EQ(up.height, 11.5);
  EXPECT_EQ(down.y, up.y + 12.5);
  EXPECT_NEAR(up.width, rowUnit(10, 15), 1e-9);
  EXPECT_EQ(caps.size(), 14u + 14 + 14 + 13 + 12 + 10 + 1);
  EXPECT_EQ(kKeyboardWidth, 408);
  EXPECT_EQ(kKeyboardHeight, 179);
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

}  // namespace plinkhaven::overlays
