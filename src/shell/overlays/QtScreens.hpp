// The desktop's screens and the mouse as Qt reports them, in logical pixels, read afresh on every
// call. Main thread.
#pragma once

#include "shell/overlays/OverlaySeams.hpp"

#include <QObject>

namespace plinkhaven::overlays {

class QtScreens final : public ScreenSource {
 public:
  std::vector<ScreenArea> screens() const override;
  std::optional<size_t> primary() const override;
  double pixelRatio(size_t index) const override;
  void watch(std::function<void()> changed) override;

 private:
  QObject watching_;  // the context of the watch's connections
};

class QtCursor final : public CursorSource {
 public:
  /// Under XWayland: the last position XWayland saw.
  PointD position() const override;
};

}  // namespace plinkhaven::overlays
