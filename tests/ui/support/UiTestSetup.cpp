// The QML test runner: every tst_*.qml file runs in its own engine made ready like the program's.
#include "ui/UiEngine.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QQmlEngine>

Q_IMPORT_QML_PLUGIN(Plinkhaven_AppPlugin)
Q_IMPORT_QML_PLUGIN(Plinkhaven_UiPlugin)
Q_IMPORT_QML_PLUGIN(Plinkhaven_UiTestPlugin)

namespace plinkhaven {

class UiTestSetup : public QObject {
  Q_OBJECT

 public:
  UiTestSetup() {
    // Before the application exists: the same look on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
    // Software unless a run asks for another (the screenshots draw the 3-D switch with OpenGL).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    qputenv("LC_ALL", "C.UTF-8");
  }

 public Q_SLOTS:
  void qmlEngineAvailable(QQmlEngine* engine) { ui::installEngine(*engine); }
};

}  // namespace plinkhaven

QUICK_TEST_MAIN_WITH_SETUP(ui, plinkhaven::UiTestSetup)

#include "UiTestSetup.moc"
