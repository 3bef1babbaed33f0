#include "ui/common/HexColor.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr RgbColor kLavender{198, 160, 238};

TEST(HexColor, ReadsDigitsAndIgnoresEveryHash) {
  const struct {
    std::string text;
    RgbColor expected;
  } cases[] = {
      {"C6A0EE", kLavender},
      {"c6a0ee", kLavender},
      {"#C6A0EE", kLavender},
      {"C6#A0#EE", kLavender},
      {"##C6A0EE#", kLavender},
      // No shorthand: three digits are the number 0x000FFF.
      {"FFF", {0, 15, 255}},
      // Only the low 24 bits count.
      {"12C6A0EE", kLavender},
      {"+C6A0EE", kLavender},
      {"-000000", {0, 0, 0}},
      {"000000", {0, 0, 0}},
      // Leading zeros never count towards the 64 bits.
      {std::string(20, '0') + "C6A0EE", kLavender},
      // Sixteen significant digits still fit.
      {"FFFFFFFFFFC6A0EE", kLavender},
  };
  for (const auto& c : cases) EXPECT_EQ(hexColor(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HexColor, AnythingUnreadableIsWhite) {
  const std::string cases[] = {
      "",
      "#",
      " C6A0EE",
      "0xC6A0EE",
      "C6A0EG",
      "C6 A0EE",
      "+-C6",
      "+",
      "-",
      "-1",
      "-C6A0EE",
      "C6A0EE ",
      "C6-A0EE",
      "C6A0EE+",
      // Seventeen significant digits overflow 64 bits.
      "1FFFFFFFFFFC6A0EE",
  };
  for (const auto& text : cases) EXPECT_EQ(hexColor(text), kWhite) << '"' << text << '"';
}

}  // namespace
