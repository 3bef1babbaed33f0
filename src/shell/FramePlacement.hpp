// Where the settings window opens: its saved frame kept inside the screen it is on, else centred on
// the primary screen, placed by its outer frame (content plus the window manager's decorations).
// Frames are Qt's window geometry (the content), in top-left, y-down desktop coordinates. Pure; any
// thread.
#pragma once

#include <optional>
#include <span>

namespace plinkhaven {

struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const FrameRect&) const = default;
};

struct FrameSize {
  int width = 0;
  int height = 0;
};

/// What the window manager adds around the content on each side; all zero before it framed a window.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const FrameMargins&) const = default;
};

/// `minimum`, lowered where the outer frame would not fit `area` (a small screen), never below 1.
FrameSize fitMinimum(FrameSize minimum, FrameMargins margins, const FrameRect& area);

/// `screens` are the available geometries, the primary first; empty ones are skipped. A saved frame
/// stays on the screen its outer frame overlaps most; one that meets no screen keeps its size and is
/// centred on the primary screen, as is a frame of `initial` size when none was saved. The size is
/// raised to `minimum` as far as it fits that screen (`fitMinimum`); then the outer frame is shrunk
/// (never below that) and moved to lie within the screen, its top left corner first, so the title
/// bar shows. Without any usable screen nothing can be checked: the saved frame is ignored. Returns
/// the content's geometry.
FrameRect restoreFrame(const std::optional<FrameRect>& saved, FrameSize initial, FrameSize minimum,
                       FrameMargins margins, std::span<const FrameRect> screens);

}  // namespace plinkhaven
