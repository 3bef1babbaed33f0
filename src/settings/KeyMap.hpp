// The fixed model of the keyboard, keyed by macOS virtual key code: where each key sits, its sound
// category, its cap label and its spoken name. Constant tables, no run-time initialisation; every
// lookup is pure and may be called from any thread.
#pragma once

#include "settings/KeyCode.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace plinkhaven {

/// One key of the layout: `x` is the left edge in key units from the start of its row.
struct KeySpec {
  uint16_t code = 0;
  std::string_view label;
  double width = 1;
  int64_t row = 0;
  double x = 0;
  bool operator==(const KeySpec&) const = default;
};

namespace KeyMap {

inline constexpr size_t kRowCount = 6;

/// The six drawn rows (14, 14, 14, 13, 12 and 10 keys), then the up arrow, then the 38 additional
/// keys: 116 keys, no code twice.
std::span<const KeySpec> all();
/// One drawn row, 0 (function row) to 5 (bottom row); an index outside gives an empty row.
std::span<const KeySpec> row(size_t index);
std::array<std::span<const KeySpec>, kRowCount> rows();
/// The 38 keys the drawn rows lack.
std::span<const KeySpec> additional();

/// The 26 letter codes, the 10 modifier codes (54 to 63) and the 8 home-row codes.
std::span<const uint16_t> letters();
std::span<const uint16_t> modifiers();
std::span<const uint16_t> home();
/// True when `code` is a key of all().
bool contains(uint16_t code);
bool isModifier(uint16_t code);
bool isHome(uint16_t code);

/// Place for spatial sound: x about -0.93 to 0.93 (left to right), y -0.5 (top row) to 0.5;
/// (0, 0) for a code outside the map.
std::pair<double, double> position(uint16_t code);
/// Sound category ("enter", "tab", ..., "number", "alpha"), decided on the code alone.
std::string_view category(uint16_t code);
/// The cap's text: "Space" for the space bar, "Key <code>" outside the map.
std::string label(uint16_t code);
/// The spoken name, else the label.
std::string accessibleLabel(uint16_t code);

}  // namespace KeyMap

}  // namespace plinkhaven

template <>
struct std::hash<plinkhaven::KeySpec> {
  size_t operator()(const plinkhaven::KeySpec& key) const noexcept {
    size_t seed = std::hash<uint16_t>{}(key.code);
    const auto mix = [&seed](size_t value) {
      seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string_view>{}(key.label));
    mix(std::hash<double>{}(key.width));
    mix(std::hash<int64_t>{}(key.row));
    mix(std::hash<double>{}(key.x));
    return seed;
  }
};
