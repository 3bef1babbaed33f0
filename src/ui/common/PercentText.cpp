#include "ui/common/PercentText.hpp"

#include <array>
#include <charconv>
#include <cmath>

std::string percentText(double fraction, std::string_view suffix) {
  // Adding 0.0 turns the -0.0 of small negative fractions into 0.0, so "-0%" never shows.
  const double whole = std::trunc(fraction * 100) + 0.0;
  std::array<char, 400> digits{};  // Enough for any double in fixed notation.
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), whole, std::chars_format::fixed, 0);
  std::string text(digits.data(), error == std::errc{} ? end : digits.data());
  text += suffix;
  return text;
}
