#include "shell/overlays/QtScreens.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace plinkhaven::overlays {

namespace {

RectD rectOf(const QRect& r) { return {double(r.x()), double(r.y()), double(r.width()), double(r.height())}; }

}  // namespace

std::vector<ScreenArea> QtScreens::screens() const {
  std::vector<ScreenArea> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    areas.push_back({rectOf(screen->geometry()), rectOf(screen->availableGeometry())});
  }
  return areas;
}

std::optional<size_t> QtScreens::primary() const {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const qsizetype index = screens.indexOf(QGuiApplication::primaryScreen());
  if (index < 0) return std::nullopt;
  return static_cast<size_t>(index);
}

double QtScreens::pixelRatio(size_t index) const {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (index >= static_cast<size_t>(screens.size())) return 1;
  return screens[static_cast<qsizetype>(index)]->devicePixelRatio();
}

void QtScreens::watch(std::function<void()> changed) {
  // Queued: Qt tells of a screen going before its list of screens is settled.
  const auto notify = [changed = std::move(changed)] { changed(); };
  const auto follow = [this, notify](QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, &watching_, notify, Qt::QueuedConnection);
    QObject::connect(screen, &QScreen::availableGeometryChanged, &watching_, notify, Qt::QueuedConnection);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &watching_, notify, Qt::QueuedConnection);
    QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, &watching_, notify, Qt::QueuedConnection);
  };
  for (QScreen* screen : QGuiApplication::screens()) follow(screen);
  auto* app = qGuiApp;
  QObject::connect(app, &QGuiApplication::screenAdded, &watching_, [follow, notify](QScreen* screen) {
    follow(screen);
    notify();
  });
  QObject::connect(app, &QGuiApplication::screenRemoved, &watching_, notify, Qt::QueuedConnection);
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, &watching_, notify, Qt::QueuedConnection);
}

PointD QtCursor::position() const {
  const QPoint p = QCursor::pos();
  return {double(p.x()), double(p.y())};
}

}  // namespace plinkhaven::overlays
