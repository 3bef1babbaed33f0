#include "shell/FramePlacement.hpp"

#include <algorithm>

namespace plinkhaven {

namespace {

bool meets(const FrameRect& a, const FrameRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

FrameRect restoreFrame(const std::optional<FrameRect>& saved, FrameSize initial, FrameSize minimum,
                       std::span<const FrameRect> screens) {
  FrameRect frame = saved ? *saved : FrameRect{0, 0, initial.width, initial.height};
  frame.width = std::max(frame.width, minimum.width);
  frame.height = std::max(frame.height, minimum.height);
  const bool onScreen = saved && std::any_of(screens.begin(), screens.end(),
                                             [&](const FrameRect& screen) { return meets(frame, screen); });
  if (!onScreen && !screens.empty()) {
    const FrameRect& primary = screens.front();
    frame.x = primary.x + (primary.width - frame.width) / 2;
    frame.y = primary.y + (primary.height - frame.height) / 2;
  }
  return frame;
}

}  // namespace plinkhaven
