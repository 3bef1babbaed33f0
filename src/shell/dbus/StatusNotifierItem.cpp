#include "shell/dbus/StatusNotifierItem.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QLoggingCategory>
#include <QtEndian>

#include <unistd.h>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcStatusNotifier, "plinkhaven.tray")

IconPixmaps busPixmaps(const QIcon& icon) {
  IconPixmaps pixmaps;
  for (const QSize size : icon.availableSizes()) {
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    IconPixmap pixmap{image.width(), image.height(), {}};
    pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(line[x]);
    }
    pixmaps.append(pixmap);
  }
  return pixmaps;
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QMenu& menu, const QIcon& icon, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), menu_(menu), pixmaps_(busPixmaps(icon)) {
  registerTrayBusTypes();
  static int made = 0;
  serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(++made);
}

StatusNotifierItem::~StatusNotifierItem() {
  if (!bus_.isConnected()) return;
  bus_.unregisterObject(QString::fromLatin1(kObjectPath));
  bus_.unregisterService(serviceName_);
}

bool StatusNotifierItem::publish() {
  if (!bus_.isConnected() ||
      !bus_.registerObject(QString::fromLatin1(kObjectPath), this,
                           QDBusConnection::ExportScriptableContents) ||
      !menu_.exportOn(bus_) || !bus_.registerService(serviceName_)) {
    qCWarning(lcStatusNotifier) << "could not publish the status notifier item:"
                                << bus_.lastError().message();
    return false;
  }
  // A host that restarts brings a new watcher (or is one); each one learns of the item anew.
  watcher_ = new QDBusServiceWatcher(QString::fromLatin1(kWatcherService), bus_,
                                     QDBusServiceWatcher::WatchForRegistration, this);
  connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::registerWithWatcher);
  registerWithWatcher();
  return true;
}

void StatusNotifierItem::registerWithWatcher() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
      QString::fromLatin1(kWatcherService), QStringLiteral("RegisterStatusNotifierItem"));
  call << serviceName_;
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* reply) {
    reply->deleteLater();
    if (reply->isError())
      qCWarning(lcStatusNotifier) << "the watcher refused the item:" << reply->error().message();
  });
}

void StatusNotifierItem::setToolTip(const QString& text) {
  if (toolTip_ == text) return;
  toolTip_ = text;
  emit NewToolTip();
}

QString StatusNotifierItem::id() const { return QCoreApplication::applicationName().toLower(); }

QString StatusNotifierItem::title() const { return QCoreApplication::applicationName(); }

ToolTip StatusNotifierItem::toolTip() const { return {{}, {}, toolTip_, {}}; }

void StatusNotifierItem::Activate(int x, int y) { emit activated(QPoint(x, y)); }

// The middle button: hosts that draw no menu offer no other way to it.
void StatusNotifierItem::SecondaryActivate(int x, int y) { emit menuRequested(QPoint(x, y)); }

void StatusNotifierItem::ContextMenu(int x, int y) { emit menuRequested(QPoint(x, y)); }

// Nothing on the icon answers the wheel.
void StatusNotifierItem::Scroll(int, const QString&) {}

}  // namespace plinkhaven
