#include "app/QtExecutor.hpp"

#include <QThread>
#include <QTimer>

#include <cmath>

namespace plinkhaven {

int timerMilliseconds(double seconds) {
  return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000.0)) : 0;
}

void QtExecutor::post(std::function<void()> work) {
  QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void QtExecutor::postAfter(double seconds, std::function<void()> work) {
  const int ms = timerMilliseconds(seconds);
  auto start = [context = context_, ms, work = std::move(work)]() mutable {
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(work));
  };
  // A timer belongs to the thread that starts it, so it is started on the main thread.
  if (QThread::currentThread() == context_->thread()) {
    start();
  } else {
    post(std::move(start));
  }
}

}  // namespace plinkhaven
