// The one reading of the six-digit hexadecimal colour strings the data carries (switch badges,
// keyboard themes, combo colours). Pure; any thread.
#pragma once

#include <cstdint>
#include <string_view>

struct RgbColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const RgbColor&) const = default;
};

inline constexpr RgbColor kWhite{255, 255, 255};

/// Every '#' is ignored; the rest is one optional sign and at least one hex digit forming an
/// unsigned 64-bit number ('-' only for zero), of which the low 24 bits are red, green and blue.
/// Anything else (blanks, "0x", overflow, no digits) gives white. No shorthand, no alpha.
RgbColor hexColor(std::string_view text);
