#include "shell/overlays/OverlayController.hpp"

#include "shell/overlays/SnapshotFrame.hpp"
#include "ui/overlays/VisualizerRules.hpp"

#include <utility>

namespace plinkhaven {

using overlays::Arrival;
using overlays::RectD;

OverlayController::OverlayController(OverlayParts parts) : parts_(std::move(parts)) {}

OverlayController::~OverlayController() { parts_.dismiss->stop(); }

void OverlayController::update() {
  const AppSettings& s = parts_.host->settings();
  const std::optional<std::string> previousPin = std::exchange(lastPin_, s.pin);
  if (s.showVisualizer && s.enabled) {
    if (visualizerOnScreen()) {
      if (previousPin != s.pin) shuffle_.count = 0;
      present(true, false);
      scheduleDismiss();
    }
  } else {
    hidePanels();
    parts_.dismiss->stop();
    shuffle_.count = 0;
  }
  if (parts_.notch) parts_.notch->update(s);
}

void OverlayController::resetActivity() {
  parts_.dismiss->stop();
  hidePanels();
  shuffle_.count = 0;
}

void OverlayController::event(uint16_t /*code*/, bool down) {
  const AppSettings& s = parts_.host->settings();
  if (!s.showVisualizer || !s.enabled) return;
  if (down) {
    present(s.pin != "random" || shuffle_.keyDown(visualizerOnScreen(), s.randomEvery), true);
  } else if (!visualizerOnScreen()) {
    return;
  }
  // A key up changes nothing that places or sizes the panel, already shown where it belongs: it
  // only holds the dismiss off.
  scheduleDismiss();
  if (!s.showBezel) {
    if (bezel_) bezel_->hide();
  } else if (down) {
    showBezel();
  }
}

nlohmann::json OverlayController::fixtureSnapshot() const {
  return {{"visible", visualizerOnScreen()},
          {"frame", visualizer_ ? overlays::snapshotFrame(visualizer_->frame()) : "none"},
          {"ignoresMouseEvents", visualizer_ ? visualizer_->ignoresMouse() : true},
          {"canBecomeKey", false},
          {"bezelVisible", bezel_ && bezel_->onScreen()},
          {"notchVisible", parts_.notch && parts_.notch->visible()}};
}

void OverlayController::present(bool reposition, bool animate) {
  if (!visualizer_) {
    visualizer_ = parts_.panels->makeVisualizer();
    if (!visualizer_) return;
  }
  const AppSettings& s = parts_.host->settings();
  const TypingActivity& activity = parts_.host->activity();
  overlays::PlacementInput in{
      .base = ui::baseSize(s.visualizerMode, s.direction, activity.combo(), activity.recent().size()),
      .scale = s.scale,
      .gap = s.cursorGap,
      .pin = s.pin,
      .anchor = s.cursorAnchor,
      .screens = parts_.screens->screens(),
      .primary = parts_.screens->primary(),
  };
  if (in.screens.empty()) return;
  // Reading the pointer is a round trip to the X server: only where it decides the place. Else the
  // only screen's corner stands for it.
  const RectD& only = in.screens.front().frame;
  in.mouse = overlays::placedByPointer(s.pin, in.screens.size()) ? parts_.cursor->position()
                                                                 : overlays::PointD{only.x, only.y};
  in.u1 = overlays::randomFraction(*parts_.random);
  in.u2 = overlays::randomFraction(*parts_.random);
  const std::optional<overlays::Placement> placement = overlays::place(in);
  if (!placement) return;
  visualizer_->setPresentationScale(placement->presentationScale);
  // Compared with the size last asked for: the window system rounds what it shows to whole pixels.
  const RectD current = visualizer_->frame();
  const RectD& frame = placement->frame;
  if (reposition || current.width != frame.width || current.height != frame.height) {
    const Arrival arrival = overlays::arrivalFor(true, animate, visualizer_->onScreen(), s.pin,
                                                 s.randomMotion, parts_.host->reducedMotion());
    visualizer_->setFrame(frame, arrival);
  }
  visualizer_->show();
}

void OverlayController::scheduleDismiss() {
  parts_.dismiss->stop();
  const AppSettings& s = parts_.host->settings();
  const bool combo = s.visualizerMode == "combo";
  if (combo && !s.comboHide) return;
  const double delay = combo ? s.comboTimeout : s.timeout;
  parts_.dismiss->start(delay, [this, delay] { runDismiss(delay); });
}

void OverlayController::runDismiss(double delay) {
  // A key still held (a preview's release never comes through event()) keeps the panels: look again
  // after the same delay.
  if (!parts_.host->held().empty()) {
    parts_.dismiss->start(delay, [this, delay] { runDismiss(delay); });
    return;
  }
  hidePanels();
  parts_.host->clearRecentKeys();
}

void OverlayController::showBezel() {
  const std::vector<overlays::ScreenArea> screens = parts_.screens->screens();
  const std::optional<size_t> primary = parts_.screens->primary();
  if (!primary || *primary >= screens.size()) return;
  if (!bezel_) {
    bezel_ = parts_.panels->makeBezel();
    if (!bezel_) return;
  }
  // Along the very bottom of the main screen's full frame, over the desktop's panels.
  const RectD& screen = screens[*primary].frame;
  const double height = parts_.host->settings().bezelHeight;
  bezel_->setFrame({screen.x, screen.y + screen.height - height, screen.width, height}, Arrival::None);
  bezel_->show();
}

void OverlayController::hidePanels() {
  if (visualizer_) visualizer_->hide();
  if (bezel_) bezel_->hide();
}

bool OverlayController::visualizerOnScreen() const { return visualizer_ && visualizer_->onScreen(); }

}  // namespace plinkhaven
