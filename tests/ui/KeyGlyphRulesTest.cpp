#include "settings/KeyMap.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/PercentText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(KeySymbols, TheThirtySpecialKeysShowSymbols) {
  const struct {
    uint16_t code;
    std::string_view symbol;
  } cases[] = {
      {122, "sun.min"},
      {120, "sun.max"},
      {99, "rectangle.3.group"},
      {118, "magnifyingglass"},
      {96, "mic"},
      {97, "moon"},
      {98, "backward.fill"},
      {100, "playpause.fill"},
      {101, "forward.fill"},
      {109, "speaker.slash.fill"},
      {103, "speaker.wave.1.fill"},
      {111, "speaker.wave.3.fill"},
      {117, "delete.right"},
      {51, "delete.left"},
      {48, "arrow.right.to.line"},
      {57, "capslock"},
      {36, "return"},
      {56, "shift"},
      {60, "shift"},
      {63, "globe"},
      {59, "control"},
      {62, "control"},
      {58, "option"},
      {61, "option"},
      {55, "command"},
      {54, "command"},
      {123, "arrowtriangle.left.fill"},
      {124, "arrowtriangle.right.fill"},
      {125, "arrowtriangle.down.fill"},
      {126, "arrowtriangle.up.fill"},
  };
  for (const auto& c : cases) EXPECT_EQ(keySymbol(c.code), c.symbol) << c.code;

  int withSymbol = 0;
  for (int code = 0; code <= 0xFFFF; ++code)
    withSymbol += keySymbol(static_cast<uint16_t>(code)).empty() ? 0 : 1;
  EXPECT_EQ(withSymbol, 30);
}

TEST(KeySymbols, OtherKeysShowTheirLabel) {
  const struct {
    uint16_t code;
    std::string text;
  } cases[] = {
      {KeyCode::kSpace, ""}, {KeyCode::kEscape, "esc"}, {KeyCode::kA, "A"}, {52, "Key 52"}, {18, "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keySymbol(c.code), "") << c.code;
    EXPECT_EQ(keyGlyphText(c.code), c.text) << c.code;
  }
}

TEST(PercentText, TruncatesTheDoubleProduct) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double fraction;
    std::string text;
  } cases[] = {
      {0, "0%"},       {0.29, "28%"},
      {0.57, "56%"},   {0.58, "57%"},
      {0.999, "99%"},  {1, "100%"},
      {-0.001, "0%"},  {-0.0, "0%"},
      {-0.5, "-50%"},  {2.5, "250%"},
      {nan, "nan%"},   {inf, "inf%"},
      {-inf, "-inf%"}, {std::numeric_limits<double>::max(), "inf%"},
  };
  for (const auto& c : cases) EXPECT_EQ(percentText(c.fraction), c.text) << c.fraction;
  // The widest finite result still fits: 303 digits.
  EXPECT_EQ(percentText(1e300).size(), 304u);
  EXPECT_EQ(percentText(0.57, " percent"), "56 percent");
}

}  // namespace
