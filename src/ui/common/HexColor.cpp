#include "ui/common/HexColor.hpp"

#include <limits>
#include <optional>

namespace {

std::optional<uint64_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint64_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint64_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<uint64_t>(c - 'A' + 10);
  return std::nullopt;
}

}  // namespace

RgbColor hexColor(std::string_view text) {
  bool negative = false;
  bool signSeen = false;
  bool digitSeen = false;
  uint64_t value = 0;
  for (char c : text) {
    if (c == '#') continue;
    if (!digitSeen && !signSeen && (c == '+' || c == '-')) {
      signSeen = true;
      negative = c == '-';
      continue;
    }
    const auto digit = hexDigit(c);
    if (!digit) return kWhite;
    // Leading zeros never overflow; only a value that would pass 64 bits does.
    if (value > (std::numeric_limits<uint64_t>::max() >> 4)) return kWhite;
    value = (value << 4) | *digit;
    digitSeen = true;
  }
  if (!digitSeen || (negative && value != 0)) return kWhite;
  return RgbColor{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                  static_cast<uint8_t>(value)};
}
