#include "shell/overlays/NotchGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace plinkhaven::overlays {
namespace {

RectD normalised(RectD r) {
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

}  // namespace

double topInset(const ScreenArea& screen) { return std::max(0.0, screen.available.y - screen.frame.y); }

std::optional<size_t> notchScreen(const std::vector<ScreenArea>& screens, std::optional<size_t> primary) {
  for (size_t i = 0; i < screens.size(); ++i)
    if (topInset(screens[i]) > 0) return i;
  if (primary && *primary < screens.size()) return primary;
  return std::nullopt;
}

RectD notchFrame(const ScreenArea& screen, bool expanded) {
  return {screen.frame.x + screen.frame.width / 2 - kNotchWidth / 2, screen.frame.y + topInset(screen),
          kNotchWidth, expanded ? kNotchExpandedHeight : kNotchCollapsedHeight};
}

RectD logicalBounds(RectD device, RectD screen, double pixelRatio) {
  if (!(pixelRatio > 0)) return device;
  return {screen.x + (device.x - screen.x) / pixelRatio, screen.y + (device.y - screen.y) / pixelRatio,
          device.width / pixelRatio, device.height / pixelRatio};
}

bool coversDisplay(RectD window, RectD display) {
  const RectD w = normalised(window);
  const RectD d = normalised(display);
  return std::abs(w.x - d.x) < kFullscreenTolerance && std::abs(w.y - d.y) < kFullscreenTolerance &&
         std::abs(w.width - d.width) < kFullscreenTolerance &&
         std::abs(w.height - d.height) < kFullscreenTolerance;
}

bool decideFullscreen(const std::optional<FrontWindows>& front, int64_t ourPid,
                      const std::optional<RectD>& display) {
  if (!display || !front || !front->activePid || *front->activePid == ourPid) return false;
  for (const StackedWindow& window : front->windows) {
    if (window.pid != *front->activePid || !window.normal || window.hidden) continue;
    if (coversDisplay(window.bounds, *display)) return true;
  }
  return false;
}

bool notchShown(const AppSettings& settings, const std::function<bool()>& fullscreen) {
  return settings.showNotch && !(settings.hideNotchFullscreen && fullscreen());
}

}  // namespace plinkhaven::overlays
