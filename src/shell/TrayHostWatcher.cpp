#include "shell/TrayHostWatcher.hpp"

#include "shell/dbus/StatusNotifierItem.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QTimer>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcTray, "plinkhaven.tray")

const QString kWatcherService = QString::fromLatin1(StatusNotifierItem::kWatcherService);
const QString kWatcherPath = QString::fromLatin1(StatusNotifierItem::kWatcherPath);

}  // namespace

TrayHostWatcher::TrayHostWatcher(QDBusConnection bus, std::function<bool()> xembedTray, QObject* parent)
    : TrayHost(parent), bus_(std::move(bus)), xembedTray_(std::move(xembedTray)) {
  if (bus_.isConnected()) {
    serviceWatcher_ =
        new QDBusServiceWatcher(kWatcherService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(serviceWatcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { askWatcher(); });
    bus_.connect(kWatcherService, kWatcherPath, kWatcherService,
                 QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(askWatcher()));
    askWatcher();
  }
  if (xembedTray_) {
    // The bus answer comes first when both exist; the X check waits for the next turn of the loop.
    QTimer::singleShot(0, this, &TrayHostWatcher::checkXEmbed);
  }
}

void TrayHostWatcher::askWatcher() {
  if (kind_ != TrayKind::None || busGone_) return;
  QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (!busGone_ && !reply.isError() && reply.value().variant().toBool()) {
      qCInfo(lcTray) << "status notifier host found";
      found(TrayKind::StatusNotifier);
    }
  });
}

void TrayHostWatcher::checkXEmbed() {
  if (kind_ != TrayKind::None || !xembedTray_) return;
  if (xembedTray_()) {
    qCInfo(lcTray) << "XEmbed system tray found";
    found(TrayKind::XEmbed);
  }
}

void TrayHostWatcher::busLost() {
  busGone_ = true;
  if (kind_ != TrayKind::StatusNotifier) return;
  kind_ = TrayKind::None;
  checkXEmbed();
  if (kind_ == TrayKind::None) emit changed();
}

void TrayHostWatcher::found(TrayKind kind) {
  if (kind_ != TrayKind::None) return;
  kind_ = kind;
  emit changed();
}

}  // namespace plinkhaven
