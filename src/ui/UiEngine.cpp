#include "ui/UiEngine.hpp"

#include "ui/common/AssetProvider.hpp"
#include "ui/common/MotionPreference.hpp"
#include "ui/common/SymbolProvider.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQmlEngine>

namespace plinkhaven {

namespace ui {

void installEngine(QQmlEngine& engine) {
  // The static module's files live under this prefix, which 6.4 does not search by default.
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  // The modules built as plugins, opened only when a view imports them: beside the program, in the
  // build tree as where it is installed.
  engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/plinkhaven/qml"));
  engine.addImageProvider(QStringLiteral("asset"), new AssetProvider);
  engine.addImageProvider(QStringLiteral("symbol"), new SymbolProvider(SymbolProvider::installedFolder()));
  if (MotionPreference::instance() == nullptr) {
    MotionPreference::setInstance(new MotionPreference(
        QDBusConnection::sessionBus(), MotionPreference::desktopSources(), QCoreApplication::instance()));
  }
}

}  // namespace ui

}  // namespace plinkhaven
