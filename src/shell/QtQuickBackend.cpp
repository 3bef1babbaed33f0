#include "shell/QtQuickBackend.hpp"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace plinkhaven {

QuickBackendChoice applyQuickBackend() {
  QuickBackendChoice choice = chooseQuickBackend(graphicsSeen());
  if (choice.backend == QuickBackend::Software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  // Read by Qt Quick when its first window is made.
  if (choice.basicRenderLoop) qputenv("QSG_RENDER_LOOP", "basic");
  return choice;
}

}  // namespace plinkhaven
