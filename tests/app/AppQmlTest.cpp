// The app layer as the views see it: the test QML file loads against a real AppState, its bindings
// follow the state, and writing an unchanged value from QML still runs the commit once.
#include "AppStateHarness.hpp"
#include "TestPaths.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

Q_IMPORT_QML_PLUGIN(Plinkhaven_AppPlugin)

namespace plinkhaven {

namespace {

class AppQml : public AppStateHarness {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureApplication<QGuiApplication>();
    AppStateHarness::SetUp();
  }

  /// The test view on the started state.
  std::unique_ptr<QObject> load() {
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine_.get(),
                            QUrl::fromLocalFile(QString::fromStdString(testPath(PLINKHAVEN_TEST_QML))));
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({{"state", QVariant::fromValue(state.get())}}));
    EXPECT_NE(view, nullptr) << component.errorString().toStdString();
    return view;
  }

  void TearDown() override {
    AppStateHarness::TearDown();
    engine_.reset();
  }

  std::unique_ptr<QQmlEngine> engine_;
};

TEST_F(AppQml, BindingsFollowTheState) {
  initialDevices = {{1, "usb", "USB Headset", true}};
  start();
  const auto view = load();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->property("deviceRows").toInt(), 1);
  EXPECT_EQ(view->property("profileRows").toInt(), 22);
  state->updateSettings([](AppSettings& s) {
    s.volume = 0.4;
    s.showLizard = false;
  });
  EXPECT_EQ(view->property("volume").toDouble(), 0.4);
  EXPECT_EQ(view->property("profileRows").toInt(), 21);
  state->handle(KeyEvent::press(KeyCode::kA));
  EXPECT_EQ(view->property("recentRows").toInt(), 1);
  EXPECT_EQ(view->property("combo").toInt(), 1);
}

TEST_F(AppQml, WritingAnUnchangedValueCommitsOnce) {
  start();
  const auto view = load();
  ASSERT_NE(view, nullptr);
  QSignalSpy published(state.get(), &AppState::settingsPublished);
  QMetaObject::invokeMethod(view.get(), "writeVolume", Q_ARG(double, state->settings().volume));
  EXPECT_EQ(published.count(), 1);
  EXPECT_EQ(logged("update").size(), 1u);
  bool committed = false;
  QMetaObject::invokeMethod(view.get(), "commitTheme", Q_RETURN_ARG(bool, committed),
                            Q_ARG(QString, QString::fromStdString(state->settings().theme)));
  EXPECT_TRUE(committed);
  EXPECT_EQ(published.count(), 2);
}

}  // namespace

}  // namespace plinkhaven
