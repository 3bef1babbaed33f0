#include "ui/settings/VisualizerPageRules.hpp"

#include <cmath>

namespace plinkhaven::ui {

VisualizerRows visualizerRows(std::string_view mode, std::string_view pin, bool showBezel,
                              bool showVisualizer) {
  return {.themePicker = mode != "keystrokes",
          .direction = mode == "keystrokes",
          .comboRows = mode == "combo",
          .shuffleCard = pin == "random",
          .bezelSliders = showBezel,
          .dimmed = !showVisualizer};
}

std::int64_t shuffleEveryFromSlider(double value) { return std::llround(value); }

}  // namespace plinkhaven::ui
