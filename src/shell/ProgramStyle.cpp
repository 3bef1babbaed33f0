#include "shell/ProgramStyle.hpp"

#include "ui/common/WidgetPalette.hpp"

#include <QApplication>
#include <QQuickStyle>
#include <QStyleFactory>

namespace plinkhaven {

void applyProgramStyle(QApplication& app) {
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setPalette(widgetPalette());
}

}  // namespace plinkhaven
