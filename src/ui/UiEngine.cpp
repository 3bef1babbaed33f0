#include "ui/UiEngine.hpp"

#include "ui/common/AssetProvider.hpp"
#include "ui/common/MotionPreference.hpp"
#include "ui/common/SymbolProvider.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQmlEngine>

namespace ui {

void installEngine(QQmlEngine& engine) {
  // The static module's files live under this prefix, which 6.4 does not search by default.
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.addImageProvider(QStringLiteral("asset"), new AssetProvider);
  engine.addImageProvider(QStringLiteral("symbol"), new SymbolProvider(SymbolProvider::installedFolder()));
  if (MotionPreference::instance() == nullptr) {
    MotionPreference::setInstance(new MotionPreference(
        QDBusConnection::sessionBus(), MotionPreference::desktopSources(), QCoreApplication::instance()));
  }
}

}  // namespace ui
