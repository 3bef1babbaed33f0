#include "shell/FramePlacement.hpp"

#include <algorithm>
#include <cstdint>

namespace plinkhaven {

namespace {

// In 64 bits: a saved frame may be near the int range, and margins are added to it.
struct Span {
  int64_t start = 0;
  int64_t length = 0;
};

struct Box {
  Span x;
  Span y;
};

int64_t overlap(Span a, int start, int length) {
  return std::max<int64_t>(
      0, std::min(a.start + a.length, int64_t{start} + length) - std::max<int64_t>(a.start, start));
}

int64_t overlapArea(const Box& box, const FrameRect& screen) {
  return overlap(box.x, screen.x, screen.width) * overlap(box.y, screen.y, screen.height);
}

bool usable(const FrameRect& screen) { return screen.width > 0 && screen.height > 0; }

/// Shrinks the span to the area (never below `least`), then moves it inside, its start first.
Span clampInto(Span span, int64_t least, int areaStart, int areaLength) {
  span.length = std::max<int64_t>(std::min<int64_t>(span.length, areaLength), least);
  span.start = std::max<int64_t>(std::min<int64_t>(span.start, int64_t{areaStart} + areaLength - span.length),
                                 areaStart);
  return span;
}

Span centreIn(int64_t length, int areaStart, int areaLength) {
  return {int64_t{areaStart} + (int64_t{areaLength} - length) / 2, length};
}

}  // namespace

FrameSize fitMinimum(FrameSize minimum, FrameMargins margins, const FrameRect& area) {
  const auto fit = [](int least, int64_t around, int length) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{length} - around, 1, std::max(least, 1)));
  };
  return {fit(minimum.width, int64_t{margins.left} + margins.right, area.width),
          fit(minimum.height, int64_t{margins.top} + margins.bottom, area.height)};
}

FrameRect restoreFrame(const std::optional<FrameRect>& saved, FrameSize initial, FrameSize minimum,
                       FrameMargins margins, std::span<const FrameRect> screens) {
  const int64_t across = int64_t{margins.left} + margins.right;
  const int64_t down = int64_t{margins.top} + margins.bottom;
  const auto primary = std::find_if(screens.begin(), screens.end(), usable);
  const bool useSaved = saved.has_value() && primary != screens.end();
  const FrameSize size = useSaved ? FrameSize{saved->width, saved->height} : initial;
  Box outer{{0, int64_t{std::max(size.width, minimum.width)} + across},
            {0, int64_t{std::max(size.height, minimum.height)} + down}};
  if (primary == screens.end()) {
    return {margins.left, margins.top, static_cast<int>(outer.x.length - across),
            static_cast<int>(outer.y.length - down)};
  }

  const FrameRect* screen = nullptr;
  if (useSaved) {
    outer.x.start = int64_t{saved->x} - margins.left;
    outer.y.start = int64_t{saved->y} - margins.top;
    int64_t most = 0;
    for (const FrameRect& candidate : screens) {
      const int64_t area = usable(candidate) ? overlapArea(outer, candidate) : 0;
      if (area > most) {
        most = area;
        screen = &candidate;
      }
    }
  }
  if (screen == nullptr) {
    screen = &*primary;
    outer.x = centreIn(outer.x.length, screen->x, screen->width);
    outer.y = centreIn(outer.y.length, screen->y, screen->height);
  }
  // On a screen smaller than the minimum the window shrinks to it rather than leave it.
  const FrameSize least = fitMinimum(minimum, margins, *screen);
  const int64_t leastWidth = int64_t{least.width} + across;
  const int64_t leastHeight = int64_t{least.height} + down;
  outer.x = clampInto(outer.x, leastWidth, screen->x, screen->width);
  outer.y = clampInto(outer.y, leastHeight, screen->y, screen->height);
  return {static_cast<int>(outer.x.start + margins.left), static_cast<int>(outer.y.start + margins.top),
          static_cast<int>(outer.x.length - across), static_cast<int>(outer.y.length - down)};
}

}  // namespace plinkhaven
