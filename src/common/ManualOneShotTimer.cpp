#include "common/ManualOneShotTimer.hpp"

#include <utility>

namespace plinkhaven {

void ManualOneShotTimer::start(double seconds, std::function<void()> work) {
  stop();
  // A repeating timer cancelled at its first tick: the queue's only cancellable kind of work.
  timer_ = queue_.every(seconds, seconds, [this, work = std::move(work)] {
    stop();
    work();
  });
}

void ManualOneShotTimer::stop() {
  if (timer_ != 0) {
    queue_.cancel(std::exchange(timer_, 0));
  }
}

}  // namespace plinkhaven
