// The theme picker's cells: the nine combo colours in combo mode, else the fifteen keyboard
// themes, each with the name it stores, the name it shows and whether it is the chosen one.
// Qt-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven::ui {

struct ThemeCell {
  /// Stored in the settings ("Pindle").
  std::string name;
  /// Shown in the tooltip ("Plinkhaven" for "Pindle").
  std::string shownName;
  /// Combo cells: the counter's colour; theme cells: the plate's colour. Six hex digits.
  std::string fill;
  /// Theme cells only: an idle key's colour.
  std::string key;
  bool selected = false;
};

/// Combo colours when `visualizerMode` is exactly "combo", else the keyboard themes. A chosen name
/// that names no cell marks none.
std::vector<ThemeCell> themeCells(std::string_view visualizerMode, std::string_view theme,
                                  std::string_view comboTheme);
/// The name a cell shows for a stored name.
std::string shownThemeName(std::string_view name);

}  // namespace plinkhaven::ui
