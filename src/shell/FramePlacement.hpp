// Where the settings window opens: its saved frame when that still lies on a screen, else centred,
// never below the minimum size. Frames are Qt's window geometry (without the WM's frame), in
// top-left, y-down desktop coordinates. Pure; any thread.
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

/// `screens` are the available geometries, the primary first. Without a saved frame, or one that
/// meets no screen, a frame of `initial` size (the saved size when there is one) is centred on the
/// primary screen. Either way the size is raised to `minimum`.
FrameRect restoreFrame(const std::optional<FrameRect>& saved, FrameSize initial, FrameSize minimum,
                       std::span<const FrameRect> screens);

}  // namespace plinkhaven
