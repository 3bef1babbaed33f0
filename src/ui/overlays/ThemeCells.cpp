#include "ui/overlays/ThemeCells.hpp"

#include "ui/overlays/KeyboardTheme.hpp"
#include "ui/overlays/VisualizerRules.hpp"

namespace plinkhaven::ui {

std::string shownThemeName(std::string_view name) {
  return name == "Pindle" ? std::string("Plinkhaven") : std::string(name);
}

std::vector<ThemeCell> themeCells(std::string_view visualizerMode, std::string_view theme,
                                  std::string_view comboTheme) {
  std::vector<ThemeCell> cells;
  if (visualizerMode == "combo") {
    for (const ComboColor& combo : comboColors())
      cells.push_back({std::string(combo.name),
                       shownThemeName(combo.name),
                       std::string(combo.hex),
                       {},
                       combo.name == comboTheme});
    return cells;
  }
  for (const KeyboardTheme& t : KeyboardTheme::all())
    cells.push_back(
        {std::string(t.id), shownThemeName(t.id), std::string(t.frame), std::string(t.key), t.id == theme});
  return cells;
}

}  // namespace plinkhaven::ui
