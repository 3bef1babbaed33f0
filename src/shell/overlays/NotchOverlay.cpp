#include "shell/overlays/NotchOverlay.hpp"

#include <utility>

namespace plinkhaven::overlays {

NotchOverlay::NotchOverlay(NotchParts parts) : parts_(std::move(parts)) {
  // A top bar that starts after the program, a monitor plugged in or rescaled: the tab follows,
  // open or closed as it was.
  parts_.screens->watch([this] { resizeNotch(expanded_); });
}

NotchOverlay::~NotchOverlay() { parts_.tick->stop(); }

void NotchOverlay::update(const AppSettings& settings) {
  settings_ = settings;
  if (settings_.showNotch && !panel_) {
    panel_ = parts_.panels->makeNotch({
        .resize = [this](bool expanded) { resizeNotch(expanded); },
        .openGallery = [this] { openGallery(); },
    });
    resizeNotch(false);
  }
  // Off, a tick could change nothing: the program then wakes no more than one without the tab.
  if (settings_.showNotch) {
    if (!parts_.tick->active()) armTick();
  } else {
    parts_.tick->stop();
  }
  updateNotchVisibility();
}

void NotchOverlay::armTick() {
  parts_.tick->start(kNotchTickSeconds, [this] {
    updateNotchVisibility();
    armTick();
  });
}

void NotchOverlay::resizeNotch(bool expanded) {
  if (!panel_) return;
  expanded_ = expanded;
  const std::vector<ScreenArea> screens = parts_.screens->screens();
  const std::optional<size_t> screen = notchScreen(screens, parts_.screens->primary());
  if (!screen) return;
  panel_->setFrame(notchFrame(screens[*screen], expanded), Arrival::None);
}

void NotchOverlay::updateNotchVisibility() {
  if (!panel_) return;
  if (notchShown(settings_, [this] { return fullscreen(); })) {
    panel_->show();
  } else {
    panel_->hide();
  }
}

bool NotchOverlay::fullscreen() const {
  if (!panel_) return false;
  const std::vector<ScreenArea> screens = parts_.screens->screens();
  const std::optional<size_t> screen = notchScreen(screens, parts_.screens->primary());
  if (!screen) return false;
  std::optional<FrontWindows> front = parts_.front->frontWindows();
  if (front) {
    const double ratio = parts_.screens->pixelRatio(*screen);
    for (StackedWindow& window : front->windows)
      window.bounds = logicalBounds(window.bounds, screens[*screen].frame, ratio);
  }
  return decideFullscreen(front, parts_.ourPid, screens[*screen].frame);
}

}  // namespace plinkhaven::overlays
