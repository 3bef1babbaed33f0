// Tells the central state when the computer is about to sleep and when it woke, and holds the
// system's sleep back until the sound engine has paused. Main thread.
#pragma once

#include <QObject>

namespace plinkhaven {

class SleepWatcher : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  /// Lets the pending sleep go ahead; called once the engine has paused. Harmless when no sleep
  /// is pending.
  virtual void releaseSleepLock() = 0;

 signals:
  void willSleep();
  void didWake();
};

}  // namespace plinkhaven
