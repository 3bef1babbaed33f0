// The Visualizer page's rules: which rows show, which are dimmed, the placement grid and the
// whole-number binding of "Shuffle Every". Qt-free; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace plinkhaven::ui {

/// What the page shows for the current settings; `dimmed` greys out what needs the visualizer.
struct VisualizerRows {
  bool themePicker = false;
  bool direction = false;
  bool comboRows = false;
  bool shuffleCard = false;
  bool bezelSliders = false;
  bool dimmed = false;
  bool operator==(const VisualizerRows&) const = default;
};

VisualizerRows visualizerRows(std::string_view mode, std::string_view pin, bool showBezel,
                              bool showVisualizer);

/// One cell of the placement grid: the `pin` it stores and its symbol, in reading order.
struct PinCell {
  std::string_view pin;
  std::string_view symbol;
};

inline constexpr std::array<PinCell, 9> kPinCells{{
    {"top-left", "arrow.up.left"},
    {"top-center", "arrow.up"},
    {"top-right", "arrow.up.right"},
    {"left", "arrow.left"},
    {"cursor", "cursorarrow"},
    {"right", "arrow.right"},
    {"bottom-left", "arrow.down.left"},
    {"bottom-center", "arrow.down"},
    {"bottom-right", "arrow.down.right"},
}};

}  // namespace plinkhaven::ui
