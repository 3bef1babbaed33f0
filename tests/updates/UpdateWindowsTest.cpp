// The update windows on the offscreen platform.
#include "updates/QtUpdateWindows.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace plinkhaven {
namespace {

void ensureOffscreenApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  static int argc = 1;
  static char name[] = "plinkhaven-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

UpdateItem item() {
  UpdateItem i;
  i.version = "0.2.0";
  i.build = 12;
  i.length = 48213331;
  return i;
}

class UpdateWindowsTest : public ::testing::Test {
 protected:
  UpdateWindowsTest() { ensureOffscreenApplication(); }
  QtUpdateWindows windows_{"0.1.0"};
};

TEST_F(UpdateWindowsTest, ProgressShowsBytesAndCancelsOnce) {
  int cancels = 0;
  windows_.showProgress(UpdatePhase::downloading, 12'345'678, 48'213'331, [&] { ++cancels; });
  QQuickView* view = windows_.progressWindow();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_EQ(view->title(), "Software Update");
  const QObject* progress = view->rootObject()->property("progress").value<QObject*>();
  EXPECT_EQ(progress->property("title").toString(), "Downloading update…");
  EXPECT_EQ(progress->property("detail").toString(), "12.3 MB of 48.2 MB");
  EXPECT_NEAR(progress->property("fraction").toDouble(), 0.256, 0.001);

  QMetaObject::invokeMethod(const_cast<QObject*>(progress), "cancel");
  QMetaObject::invokeMethod(const_cast<QObject*>(progress), "cancel");
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(progress->property("cancellable").toBool());
  windows_.hideProgress();
  EXPECT_FALSE(view->isVisible());
}

TEST_F(UpdateWindowsTest, ProgressTextsFollowTheApplicationsDarkPalette) {
  const QPalette before = QGuiApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x2a));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xf0));
  QApplication::setPalette(dark);
  windows_.showProgress(UpdatePhase::downloading, 1, 2, [] {});
  QQuickView* view = windows_.progressWindow();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->status(), QQuickView::Ready);
  const QObject* progress = view->rootObject()->property("progress").value<QObject*>();
  const QStringList shown{progress->property("title").toString(), progress->property("detail").toString()};
  int texts = 0;
  for (const QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>()) {
    if (!item->inherits("QQuickText")) continue;
    const QString text = item->property("text").toString();
    if (!shown.contains(text)) continue;
    EXPECT_EQ(item->property("color").value<QColor>(), dark.color(QPalette::WindowText))
        << text.toStdString();
    ++texts;
  }
  EXPECT_EQ(texts, 2);
  windows_.hideProgress();
  QApplication::setPalette(before);
}

TEST_F(UpdateWindowsTest, TheQuestionAnswersWithTheButtonPressed) {
  for (const bool install : {true, false}) {
    std::optional<bool> answer;
    windows_.askToInstall(item(), false, [&](bool yes) { answer = yes; });
    QMessageBox* box = windows_.messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "A new version of Plinkhaven is available!");
    EXPECT_EQ(
        box->informativeText(),
        "Plinkhaven 0.2.0 is available — you have 0.1.0. Would you like to download and install it now?");
    const auto buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    QPushButton* pressed = nullptr;
    for (auto* button : buttons)
      if (button->text() == (install ? "Install Update" : "Remind Me Later"))
        pressed = qobject_cast<QPushButton*>(button);
    ASSERT_NE(pressed, nullptr);
    pressed->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, install);
  }
}

TEST_F(UpdateWindowsTest, FailureAndManualInstallSayWhatHappened) {
  windows_.showFailure("The downloaded update could not be verified and was deleted.");
  QMessageBox* box = windows_.messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->text(), "Update Error");
  EXPECT_EQ(box->informativeText(), "The downloaded update could not be verified and was deleted.");

  windows_.showInstallByHand("/home/a b/.cache/plinkhaven/updates/update-12.deb");
  EXPECT_TRUE(windows_.messageBox()->informativeText().endsWith(
      "sudo apt install '/home/a b/.cache/plinkhaven/updates/update-12.deb'"));
}

}  // namespace
}  // namespace plinkhaven
