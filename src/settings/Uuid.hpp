// A 128-bit identifier of favourites, custom sounds and recovery copies. Plain value, any thread.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plinkhaven {

struct Uuid {
  std::array<uint8_t, 16> bytes{};

  /// 36 characters, '-' at 8, 13, 18 and 23, hex digits in either case; the version is not checked.
  static std::optional<Uuid> parse(std::string_view text);
  /// A fresh version-4 identifier from the kernel's random source.
  static Uuid random();
  /// The canonical upper-case text, 36 characters.
  std::string str() const;

  auto operator<=>(const Uuid&) const = default;
};

/// Where new identifiers come from; tests inject a fixed sequence.
using UuidSource = std::function<Uuid()>;

}  // namespace plinkhaven

template <>
struct std::hash<plinkhaven::Uuid> {
  size_t operator()(const plinkhaven::Uuid& uuid) const noexcept {
    uint64_t high = 0;
    uint64_t low = 0;
    for (size_t i = 0; i < 8; ++i) {
      high = (high << 8) | uuid.bytes[i];
      low = (low << 8) | uuid.bytes[i + 8];
    }
    return std::hash<uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ULL));
  }
};
