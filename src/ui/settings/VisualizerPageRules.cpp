#include "ui/settings/VisualizerPageRules.hpp"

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

}  // namespace plinkhaven::ui
