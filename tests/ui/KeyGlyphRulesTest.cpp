#include "settings/KeyMap.hpp"
#include "ui/common/KeySymbols.hpp"
#include "ui/common/PercentText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace plinkhaven {

namespace {

// Which names exist is SymbolNamesTest's; here, the pairs that must agree.
TEST(KeySymbols, BothSidesOfShiftShowOneSymbol) {
  EXPECT_FALSE(keySymbol(KeyCode::kLeftShift).empty());
  EXPECT_EQ(keySymbol(KeyCode::kLeftShift), keySymbol(KeyCode::kRightShift));
}

TEST(KeySymbols, OtherKeysShowTheirLabel) {
  const struct {
    uint16_t code;
    std::string text;
  } cases[] = {
      {KeyCode::kSpace, ""},
      {KeyCode::kEscape, "esc"},
      {KeyCode::kA, "A"},
      {52, "Key 52"},
      {18, "1"},
      {KeyCode::kLeftControl, "Ctrl"},
      {KeyCode::kRightControl, "Right Control"},
      {KeyCode::kLeftOption, "Alt"},
      {KeyCode::kRightOption, "Alt"},
      {KeyCode::kLeftCommand, "Super"},
      {KeyCode::kRightCommand, "Super"},
      // The function row and Fn show their names (codes and places unchanged).
      {122, "F1"},
      {99, "F3"},
      {96, "F5"},
      {111, "F12"},
      {63, "Fn"},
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

}  // namespace plinkhaven
