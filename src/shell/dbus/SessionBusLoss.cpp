#include "shell/dbus/SessionBusLoss.hpp"

#include <QLoggingCategory>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcBus, "plinkhaven.bus")

}  // namespace

SessionBusLoss::SessionBusLoss(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
  // The bus library raises this signal itself when the connection closes.
  if (bus_.isConnected()) {
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                 QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                 SLOT(disconnected()));
  }
}

void SessionBusLoss::disconnected() {
  if (std::exchange(lost_, true)) return;
  qCWarning(lcBus)
      << "the session bus went away; carrying on without single instance and the status-notifier tray";
  emit lost();
}

}  // namespace plinkhaven
