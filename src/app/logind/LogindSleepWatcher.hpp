// Sleep and wake from logind on the system bus: PrepareForSleep(true) before the system sleeps,
// PrepareForSleep(false) after it resumed. A delay inhibitor lock holds the sleep back until the
// engine has paused, for at most a second. Main thread.
#pragma once

#include "app/SleepWatcher.hpp"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QTimer>

namespace plinkhaven {

class LogindSleepWatcher final : public SleepWatcher {
  Q_OBJECT

 public:
  /// The longest sleep is held back waiting for the engine; logind's own cap is 5 s by default.
  static constexpr int kReleaseDeadlineMs = 1000;

  /// Watches logind on `bus`; does nothing when the bus is not connected.
  explicit LogindSleepWatcher(QDBusConnection bus, QObject* parent = nullptr);

  void releaseSleepLock() override;
  /// A delay lock is held now.
  bool holdsLock() const { return lock_.isValid(); }

 private slots:
  void onPrepareForSleep(bool sleeping);

 private:
  void takeLock();

  QDBusConnection bus_;
  QDBusUnixFileDescriptor lock_;
  bool asking_ = false;
  QTimer deadline_;
};

}  // namespace plinkhaven
