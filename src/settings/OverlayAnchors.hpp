// Where the visualizer may sit: the sides of the cursor, in menu order, and the pins built on them.
// Shared by the overlay placement and settings validation, which both read these lists.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace plinkhaven {

namespace OverlayGeometry {

inline constexpr std::array<std::string_view, 8> anchors{
    "top-left", "top-center", "top-right", "left", "right", "bottom-left", "bottom-center", "bottom-right",
};

/// At the cursor, at one of the screen's anchors, or at a random anchor per appearance.
inline constexpr std::array<std::string_view, anchors.size() + 2> pins = [] {
  std::array<std::string_view, anchors.size() + 2> list{};
  list.front() = "cursor";
  std::ranges::copy(anchors, list.begin() + 1);
  list.back() = "random";
  return list;
}();

}  // namespace OverlayGeometry

}  // namespace plinkhaven
