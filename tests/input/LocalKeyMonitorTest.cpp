// The stand-in capture on our own windows: a Qt Quick window with a focused text field, on the
// offscreen platform. Offscreen gives no native scan codes, so the events carry explicit ones.
#include "FakeServiceRig.hpp"
#include "TestApplication.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace plinkhaven {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// X11 keycodes: K 45, left Shift 50.
constexpr quint32 kScanK = 45;
constexpr quint32 kScanLeftShift = 50;

class LocalKeyMonitorTest : public testing::Test, protected FakeServiceRig {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    ensureApplication<QGuiApplication>();
  }

  void SetUp() override {
    component = std::make_unique<QQmlComponent>(&engine);
    component->setData(R"(
        import QtQuick
        import QtQuick.Controls
        Window {
          width: 200; height: 80; visible: true
          Item { anchors.fill: parent; TextField { objectName: "field"; focus: true } }
        })",
                       QUrl());
    window.reset(qobject_cast<QQuickWindow*>(component->create()));
    ASSERT_NE(window, nullptr) << component->errorString().toStdString();
    window->requestActivate();
    QCoreApplication::processEvents();
  }

  // What Qt sends a window for one key: ShortcutOverride, then the press; later the release.
  void type(quint32 scanCode, Qt::Key key, Qt::KeyboardModifiers modifiers, bool release = true,
            bool autoRepeat = false) {
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
    QCoreApplication::sendEvent(window.get(), &shortcut);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
    QCoreApplication::sendEvent(window.get(), &press);
    if (!release) return;
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0);
    QCoreApplication::sendEvent(window.get(), &up);
  }

  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;
  std::unique_ptr<QQuickWindow> window;
};

TEST_F(LocalKeyMonitorTest, StandsInOncePerKeyWhileGlobalCaptureIsMissing) {
  platform->granted = false;
  service->start();
  type(kScanLeftShift, Qt::Key_Shift, Qt::ShiftModifier, false);
  type(kScanK, Qt::Key_K, Qt::ShiftModifier);
  type(kScanK, Qt::Key_K, Qt::ShiftModifier, false, true);
  QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, kScanLeftShift, 0, 0);
  QCoreApplication::sendEvent(window.get(), &shiftUp);
  EXPECT_THAT(out.lines, ElementsAre("56 down 0x20002", "40 down 0x20002", "40 up 0x20002",
                                     "40 down 0x20002 repeat", "56 up 0"));
}

TEST_F(LocalKeyMonitorTest, SilentWhileGlobalCaptureWorksOrDuringSecureInput) {
  service->start();
  ASSERT_TRUE(service->health().monitoring);
  type(kScanK, Qt::Key_K, Qt::NoModifier);
  EXPECT_THAT(out.lines, IsEmpty()) << "global capture already delivers these";

  platform->backend->disable();
  secure->set(true);
  type(kScanK, Qt::Key_K, Qt::NoModifier);
  EXPECT_THAT(out.lines, IsEmpty());

  secure->set(false);
  type(kScanK, Qt::Key_K, Qt::NoModifier);
  EXPECT_THAT(out.lines, ElementsAre("40 down 0", "40 up 0"));
}

TEST_F(LocalKeyMonitorTest, EventsWithoutScanCodeAreIgnored) {
  platform->granted = false;
  service->start();
  type(0, Qt::Key_K, Qt::NoModifier);
  EXPECT_THAT(out.lines, IsEmpty());
  service->stop();
  type(kScanK, Qt::Key_K, Qt::NoModifier);
  EXPECT_THAT(out.lines, IsEmpty()) << "stopped: the filter is gone";
}

}  // namespace

}  // namespace plinkhaven
