// The sides of the cursor on which the visualizer may sit, in menu order. Shared by the overlay
// placement and settings validation, which both read this one list.
#pragma once

#include <array>
#include <string_view>

namespace plinkhaven {

namespace OverlayGeometry {

inline constexpr std::array<std::string_view, 8> anchors{
    "top-left", "top-center", "top-right", "left", "right", "bottom-left", "bottom-center", "bottom-right",
};

}  // namespace OverlayGeometry

}  // namespace plinkhaven
