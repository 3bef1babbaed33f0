#include "shell/TrayHostWatcher.hpp"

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

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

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
  if (available_) return;
  QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (!reply.isError() && reply.value().variant().toBool()) {
      qCInfo(lcTray) << "status notifier host found";
      found();
    }
  });
}

void TrayHostWatcher::checkXEmbed() {
  if (available_ || !xembedTray_) return;
  if (xembedTray_()) {
    qCInfo(lcTray) << "XEmbed system tray found";
    found();
  }
}

void TrayHostWatcher::found() {
  if (available_) return;
  available_ = true;
  emit appeared();
}

}  // namespace plinkhaven
