#include "shell/overlays/MakeOverlayController.hpp"

#include "app/AppState.hpp"
#include "app/QtOneShotTimer.hpp"
#include "common/Random.hpp"
#include "shell/overlays/AppStateOverlayHost.hpp"
#include "shell/overlays/QtScreens.hpp"
#include "shell/overlays/QuickPanel.hpp"
#include "shell/x11/XSelection.hpp"

#include <QGuiApplication>

namespace plinkhaven {

std::unique_ptr<OverlayController> makeOverlayController(AppState& state) {
  const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
  if (!x11) qCInfo(overlays::lcOverlays) << "overlays need X11 or XWayland; not shown";
  if (x11) {
    // Asked again whenever the settings are applied: the Visualizer page says when the bezel
    // cannot show.
    state.setCompositing(compositorRunning());
    QObject::connect(&state, &AppState::settingsChanged, &state,
                     [&state] { state.setCompositing(compositorRunning()); });
  }
  return makeOverlayController(state, {.panels = x11, .composited = compositorRunning});
}

std::unique_ptr<OverlayController> makeOverlayController(AppState& state, OverlayWindowOptions options) {
  OverlayParts parts;
  parts.host = std::make_unique<overlays::AppStateOverlayHost>(state);
  parts.panels =
      std::make_unique<overlays::QuickPanels>(state, options.panels, std::move(options.composited));
  parts.screens = std::make_unique<overlays::QtScreens>();
  parts.cursor = std::make_unique<overlays::QtCursor>();
  parts.dismiss = std::make_unique<QtOneShotTimer>();
  parts.random = std::make_unique<SeededRandom>();
  return std::make_unique<OverlayController>(std::move(parts));
}

}  // namespace plinkhaven
