#include "app/logind/LogindSleepWatcher.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace plinkhaven {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
}  // namespace

LogindSleepWatcher::LogindSleepWatcher(QDBusConnection bus, QObject* parent)
    : SleepWatcher(parent), bus_(std::move(bus)) {
  deadline_.setSingleShot(true);
  deadline_.setInterval(kReleaseDeadlineMs);
  connect(&deadline_, &QTimer::timeout, this, &LogindSleepWatcher::releaseSleepLock);
  if (!bus_.isConnected()) return;
  // Naming the service makes the bus deliver the signal only from the name's owner.
  bus_.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
               SLOT(onPrepareForSleep(bool)));
  takeLock();
}

void LogindSleepWatcher::takeLock() {
  if (lock_.isValid() || asking_) return;
  asking_ = true;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep") << QStringLiteral("Plinkhaven")
       << QStringLiteral("Pause sounds before sleep") << QStringLiteral("delay");
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    asking_ = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
    // Without a lock (logind refused, or no logind) sleep still works, only without the delay.
    if (reply.isValid()) lock_ = reply.value();
  });
}

void LogindSleepWatcher::onPrepareForSleep(bool sleeping) {
  if (sleeping) {
    deadline_.start();
    emit willSleep();
    return;
  }
  deadline_.stop();
  releaseSleepLock();
  emit didWake();
  takeLock();
}

void LogindSleepWatcher::releaseSleepLock() {
  deadline_.stop();
  // Closing our copy of the descriptor is what releases the lock.
  lock_ = QDBusUnixFileDescriptor();
}

}  // namespace plinkhaven
