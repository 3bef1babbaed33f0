#include "shell/overlays/MakeOverlayController.hpp"

#include "app/AppState.hpp"
#include "app/QtOneShotTimer.hpp"
#include "common/Random.hpp"
#include "shell/overlays/AppStateOverlayHost.hpp"
#include "shell/overlays/QtScreens.hpp"
#include "shell/overlays/QuickPanel.hpp"
#include "shell/x11/CompositorWatch.hpp"
#include "shell/x11/X11FrontWindows.hpp"

#include <QGuiApplication>

#include <unistd.h>

namespace plinkhaven {

std::unique_ptr<OverlayController> makeOverlayController(AppState& state) {
  const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
  if (!x11) qCInfo(overlays::lcOverlays) << "overlays need X11 or XWayland; not shown";
  state.setOverlaysAvailable(x11);
  if (!x11) return makeOverlayController(state, {.panels = false, .composited = {}});
  // Followed while the program runs: the panels and the Visualizer page's note change with it.
  auto* compositor = new CompositorWatch(&state);
  state.setCompositing(compositor->running());
  QObject::connect(compositor, &CompositorWatch::changed, &state, &AppState::setCompositing);
  return makeOverlayController(
      state, {.panels = true, .composited = [compositor] { return compositor->running(); }});
}

namespace {

/// The notch's windows come from the visualizer's factory, on the same QML engine; the factory
/// outlives the notch, both being the controller's parts.
class NotchPanels final : public overlays::NotchPanelFactory {
 public:
  explicit NotchPanels(overlays::QuickPanels& panels) : panels_(panels) {}
  std::unique_ptr<overlays::Panel> makeNotch(overlays::NotchCallbacks callbacks) override {
    return panels_.makeNotch(std::move(callbacks));
  }

 private:
  overlays::QuickPanels& panels_;
};

}  // namespace

std::unique_ptr<OverlayController> makeOverlayController(AppState& state, OverlayWindowOptions options) {
  OverlayParts parts;
  parts.host = std::make_unique<overlays::AppStateOverlayHost>(state);
  auto panels = std::make_unique<overlays::QuickPanels>(state, options.panels, std::move(options.composited));
  overlays::NotchOverlay* notch = nullptr;
  if (options.panels) {
    auto part = std::make_unique<overlays::NotchOverlay>(overlays::NotchParts{
        .panels = std::make_unique<NotchPanels>(*panels),
        .screens = std::make_unique<overlays::QtScreens>(),
        .front = std::make_unique<X11FrontWindows>(),
        .tick = std::make_unique<QtOneShotTimer>(),
        .ourPid = ::getpid(),
    });
    notch = part.get();
    parts.notch = std::move(part);
  }
  parts.panels = std::move(panels);
  parts.screens = std::make_unique<overlays::QtScreens>();
  parts.cursor = std::make_unique<overlays::QtCursor>();
  parts.dismiss = std::make_unique<QtOneShotTimer>();
  parts.random = std::make_unique<SeededRandom>();
  auto controller = std::make_unique<OverlayController>(std::move(parts));
  if (notch != nullptr) notch->openGallery = [c = controller.get()] { c->openGallery(); };
  return controller;
}

}  // namespace plinkhaven
