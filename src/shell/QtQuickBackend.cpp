#include "shell/QtQuickBackend.hpp"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace plinkhaven {

QuickBackendChoice applyQuickBackend() {
  QuickBackendChoice choice = chooseQuickBackend(graphicsSeen());
  if (choice.backend == QuickBackend::Software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  return choice;
}

}  // namespace plinkhaven
