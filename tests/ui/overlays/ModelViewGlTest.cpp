// The 3-D switch drawn for real: OpenGL (llvmpipe) on a private Xvfb, as the offscreen platform
// grabs a 3-D view black. The stem shows in its profile's colour over a see-through background, a
// pulse moves it down and back, and a missing model leaves the view empty with one log line.
#include "LogRecorder.hpp"
#include "TempDir.hpp"
#include "XvfbServer.hpp"
#include "ui/UiEngine.hpp"

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(Plinkhaven_AppPlugin)
Q_IMPORT_QML_PLUGIN(Plinkhaven_UiPlugin)

namespace plinkhaven {
namespace {

// A colour no part of the model has, so every pixel of it is background.
const QColor kBackground(0, 0, 255);

/// The QGuiApplication of this test process, on its own Xvfb with OpenGL.
class GlDisplay {
 public:
  GlDisplay() {
    if (xvfb_.display().empty()) return;
    ::setenv("DISPLAY", xvfb_.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("QT_QUICK_BACKEND");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    static int argc = 1;
    static char name[] = "model_gl_tests";
    static char* argv[] = {name, nullptr};
    app_.emplace(argc, argv);
  }
  bool ready() const { return app_.has_value(); }

 private:
  XvfbServer xvfb_{"400x300x24"};
  std::optional<QGuiApplication> app_;
};

/// A window holding one ModelView (the notch's 190 × 170 unless told), over a plain background.
class ModelWindow {
 public:
  explicit ModelWindow(const QString& resources,
                       const QString& profileID = QStringLiteral("akko-clicky-pink"),
                       QSize size = {190, 170}) {
    ui::installEngine(engine_);
    QQmlComponent component(&engine_);
    component.setData(QStringLiteral(R"(
        import QtQuick
        import Plinkhaven.Ui
        ModelView {
            width: %3
            height: %4
            resources: "%1"
            kind: "switch"
            profileID: "%2"
            pulse: 0
            highRefresh: false
        })")
                          .arg(QUrl::fromLocalFile(resources).toString(), profileID)
                          .arg(size.width())
                          .arg(size.height())
                          .toUtf8(),
                      QUrl());
    item_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!item_) ADD_FAILURE() << component.errorString().toStdString();
    window_.setColor(kBackground);
    window_.resize(size);
    if (item_) item_->setParentItem(window_.contentItem());
    window_.show();
  }

  QQuickItem* item() const { return item_.get(); }
  QQuickWindow& window() { return window_; }

  /// A frame drawn after everything so far.
  QImage grab() {
    window_.update();
    QTest::qWait(50);
    return window_.grabWindow();
  }

 private:
  QQmlEngine engine_;
  QQuickWindow window_;
  std::unique_ptr<QQuickItem> item_;
};

/// Pink as lighting leaves it: red above blue, blue clearly above green (the housing is grey, the
/// file's own stem red, the wire gold).
bool pink(QRgb c) { return qRed(c) > qBlue(c) + 20 && qBlue(c) > qGreen(c) + 20; }

struct PinkArea {
  int count = 0;
  int top = -1;
};

PinkArea pinkArea(const QImage& image) {
  PinkArea area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (pink(image.pixel(x, y))) {
        if (area.top < 0) area.top = y;
        ++area.count;
      }
  return area;
}

QString builtResources() {
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/plinkhaven/Original"))
      .absolutePath();
}

/// One display and application for every case a process runs: Qt makes one application per process.
class ModelViewGl : public testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = new GlDisplay; }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(display_->ready()) << "Xvfb could not be started"; }

 private:
  static inline GlDisplay* display_ = nullptr;
};

TEST_F(ModelViewGl, DrawsTheStemInItsColourAndPressesIt) {
  LogRecorder log;
  ModelWindow view(builtResources());
  ASSERT_NE(view.item(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.window()));
  ASSERT_EQ(view.window().rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);

  const QImage rest = view.grab();
  ASSERT_EQ(rest.size(), QSize(190, 170));
  for (const QPoint corner : {QPoint(0, 0), QPoint(189, 0), QPoint(0, 169), QPoint(189, 169)})
    EXPECT_EQ(QColor(rest.pixel(corner)), kBackground) << "the scene's background lets the window show";
  const PinkArea atRest = pinkArea(rest);
  EXPECT_GT(atRest.count, 150) << "the stem is painted in the profile's colour";
  EXPECT_GT(atRest.top, 15) << "the model sits inside the view";
  EXPECT_TRUE(log.all().empty());

  // Held at the bottom of the press, the stem's top edge is lower; released, it is back.
  QObject* press = view.item()->findChild<QObject*>(QStringLiteral("modelView.press"));
  ASSERT_NE(press, nullptr);
  view.item()->setProperty("pulse", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.item()->property("depth").toDouble() > 0.5; }, 2000));
  press->setProperty("paused", true);
  const PinkArea pressed = pinkArea(view.grab());
  EXPECT_GT(pressed.top, atRest.top) << "a pulse dips the stem";
  press->setProperty("paused", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return press->property("running").toBool() == false; }, 2000));
  EXPECT_EQ(pinkArea(view.grab()).top, atRest.top);

  // For scripts/screenshots.sh: the view on the notch's black.
  const QByteArray shots = qgetenv("PLINKHAVEN_SCREENSHOTS");
  if (!shots.isEmpty()) {
    view.window().setColor(Qt::black);
    EXPECT_TRUE(
        view.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("switch-model.png"))));
  }
}

/// Pixels of the colour `stem` as lighting leaves it: its hue, clearly coloured.
int stemPixels(const QImage& image, const QColor& stem) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor(image.pixel(x, y)).toHsl();
      const int apart = std::abs(c.hslHue() - stem.toHsl().hslHue());
      count += c.hslSaturationF() > 0.3 && c.lightnessF() > 0.08 && std::min(apart, 360 - apart) < 15;
    }
  return count;
}

TEST_F(ModelViewGl, EachProfileShowsTheWholeSwitchAtBothSizes) {
  const std::pair<const char*, QColor> profiles[] = {
      {"akko-clicky-pink", QColor::fromRgbF(0.93, 0.45, 0.62)},
      {"kailh-box-navy", QColor::fromRgbF(0.15, 0.25, 0.55)},
      {"gateron-turquoise-tealios", QColor::fromRgbF(0.25, 0.75, 0.7)}};
  QImage sheet(3 * 190 + 3 * 56, 170, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  int x = 0;
  for (const QSize size : {QSize(190, 170), QSize(56, 54)}) {
    for (const auto& [id, stem] : profiles) {
      SCOPED_TRACE(testing::Message() << id << " at " << size.width() << " x " << size.height());
      ModelWindow view(builtResources(), QString::fromLatin1(id), size);
      ASSERT_NE(view.item(), nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.window()));
      QImage image = view.grab();
      ASSERT_EQ(image.size(), size);
      int edge = 0;
      for (int i = 0; i < size.width(); ++i)
        edge += (image.pixel(i, 0) != kBackground.rgb()) +
                (image.pixel(i, size.height() - 1) != kBackground.rgb());
      for (int i = 0; i < size.height(); ++i)
        edge += (image.pixel(0, i) != kBackground.rgb()) +
                (image.pixel(size.width() - 1, i) != kBackground.rgb());
      EXPECT_EQ(edge, 0) << "nothing is cut by the view's edges";
      EXPECT_GT(stemPixels(image, stem), size.width() * size.height() / 100)
          << "the stem shows in its colour";
      // On the notch's black for scripts/screenshots.sh.
      view.window().setColor(Qt::black);
      painter.drawImage(x, 0, view.grab());
      x += size.width();
    }
  }
  painter.end();
  const QByteArray shots = qgetenv("PLINKHAVEN_SCREENSHOTS");
  if (!shots.isEmpty()) {
    EXPECT_TRUE(sheet.save(
        QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("switch-model-profiles.png"))));
  }
}

TEST_F(ModelViewGl, AMissingModelLeavesAnEmptyViewAndOneLogLine) {
  TempDir empty;
  LogRecorder log;
  ModelWindow view(QString::fromStdString(empty.path().string()));
  ASSERT_NE(view.item(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.window()));
  const QImage image = view.grab();
  int other = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) other += QColor(image.pixel(x, y)) != kBackground;
  EXPECT_EQ(other, 0);
  ASSERT_EQ(log.all().size(), 1u);
  EXPECT_TRUE(log.all()[0].starts_with("plinkhaven.model: Plinkhaven model failed: ")) << log.all()[0];
  EXPECT_NE(log.all()[0].find("keyboard-switches.glb"), std::string::npos) << log.all()[0];
}

}  // namespace
}  // namespace plinkhaven
