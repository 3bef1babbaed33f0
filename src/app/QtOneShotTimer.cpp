#include "app/QtOneShotTimer.hpp"

#include "app/QtExecutor.hpp"

#include <utility>

namespace plinkhaven {

QtOneShotTimer::QtOneShotTimer() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
    // Taken out first: the work may start this timer again.
    auto work = std::exchange(work_, nullptr);
    if (work) {
      work();
    }
  });
}

void QtOneShotTimer::start(double seconds, std::function<void()> work) {
  work_ = std::move(work);
  timer_.start(timerMilliseconds(seconds));
}

void QtOneShotTimer::stop() {
  timer_.stop();
  work_ = nullptr;
}

}  // namespace plinkhaven
