// The visualizer's modes, in the order the popover's selector shows them. Settings validation and
// the selector both read this one list.
#pragma once

#include <array>
#include <string_view>

namespace plinkhaven {

namespace VisualizerMode {

inline constexpr std::array<std::string_view, 3> modes{"keystrokes", "combo", "keyboard"};

}  // namespace VisualizerMode

}  // namespace plinkhaven
