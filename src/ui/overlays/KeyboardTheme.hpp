// The keyboard visual's colour themes, looked up by exact name. Constant table; any thread.
#pragma once

#include <array>
#include <string_view>

namespace plinkhaven::ui {

struct KeyboardTheme {
  std::string_view id;
  std::string_view frame;  // the backing plate
  std::string_view key;    // an idle key
  std::string_view glow;   // a held key, its glow and overlay

  /// The plate is translucent only for "Glass Clear".
  double plateOpacity() const { return id == "Glass Clear" ? 0.25 : 0.92; }
  /// The keycap texture shows fully only on "Midnight".
  double textureOpacity() const { return id == "Midnight" ? 1.0 : 0.38; }
  /// Idle labels are black only on "Arctic"; held labels are always black.
  bool blackLabel(bool held) const { return held || id == "Arctic"; }

  static const std::array<KeyboardTheme, 15>& all();
  /// The theme named exactly `id` (case and spaces count); "Midnight" for any other name.
  static const KeyboardTheme& find(std::string_view id);
};

}  // namespace plinkhaven::ui
