// A view of the Plinkhaven.Ui module on a central state of fakes, on the offscreen platform with
// the software renderer: loading, finding items by object name, clicks, pixels and screenshots.
#pragma once

#include "AppStateHarness.hpp"
#include "ui/UiEngine.hpp"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>

#include <memory>

namespace plinkhaven {

class ViewHarness : public AppStateHarness {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_SCALE_FACTOR", "1");
    QQuickStyle::setStyle("Basic");
    ensureApplication<QGuiApplication>();
  }

  void TearDown() override {
    view.reset();
    AppStateHarness::TearDown();
  }

  /// Loads `path` (inside the module) with `properties` (and the state, unless `withState` is false),
  /// at `size`, and shows it.
  QQuickItem* load(const QString& path, QVariantMap properties, QSize size, bool withState = true) {
    view = std::make_unique<QQuickView>();
    ui::installEngine(*view->engine());
    if (withState) properties.insert("state", QVariant::fromValue<QObject*>(state.get()));
    view->setInitialProperties(properties);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setSource(QUrl("qrc:/qt/qml/Plinkhaven/Ui/" + path));
    for (const QQmlError& error : view->errors()) ADD_FAILURE() << error.toString().toStdString();
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    return view->rootObject();
  }

  /// The first visible item named `name` in the window, popups included.
  QQuickItem* find(const QString& name) const { return walk(view->contentItem(), name); }

  QQuickItem* item(const QString& name) const {
    QQuickItem* found = find(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }

  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    const QPointF centre = target->mapToScene({target->width() / 2, target->height() / 2});
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
    settle();
  }

  /// Lets bindings, layouts and popups catch up.
  void settle() {
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }

  QColor pixel(QQuickItem* target, QPointF at) {
    const QImage image = view->grabWindow();
    return image.pixelColor(target->mapToScene(at).toPoint());
  }

  /// The item's centre in window coordinates.
  static QPointF centre(QQuickItem* target) {
    return target->mapToScene({target->width() / 2, target->height() / 2});
  }

  /// Saves the window as $PLINKHAVEN_SCREENSHOTS/<name>.png when that names a folder.
  void shot(const QString& name) {
    const QString folder = qEnvironmentVariable("PLINKHAVEN_SCREENSHOTS");
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    settle();
    EXPECT_TRUE(view->grabWindow().save(folder + "/" + name + ".png"));
  }

  static bool near(const QColor& actual, const char* expected, double tolerance = 0.02) {
    const QColor wanted(expected);
    return std::abs(actual.redF() - wanted.redF()) <= tolerance &&
           std::abs(actual.greenF() - wanted.greenF()) <= tolerance &&
           std::abs(actual.blueF() - wanted.blueF()) <= tolerance;
  }

  std::unique_ptr<QQuickView> view;

 private:
  static QQuickItem* walk(QQuickItem* at, const QString& name) {
    if (at->objectName() == name && at->isVisible()) return at;
    for (QQuickItem* child : at->childItems()) {
      if (QQuickItem* found = walk(child, name)) return found;
    }
    return nullptr;
  }
};

}  // namespace plinkhaven
