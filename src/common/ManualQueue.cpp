#include "common/ManualQueue.hpp"

#include <algorithm>
#include <utility>

namespace plinkhaven {

ManualQueue::ManualQueue() : ownClock_(std::make_unique<FakeClock>()), clock_(ownClock_.get()) {}

ManualQueue::ManualQueue(FakeClock& clock) : clock_(&clock) {}

void ManualQueue::async(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  schedule_.push(std::move(work));
}

void ManualQueue::asyncAfter(double seconds, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  schedule_.pushAt(now() + std::max(seconds, 0.0), std::move(work));
}

TimerId ManualQueue::every(double firstSeconds, double periodSeconds, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  return schedule_.pushEvery(now() + std::max(firstSeconds, 0.0), periodSeconds, std::move(work));
}

void ManualQueue::cancel(TimerId timer) {
  std::lock_guard lock(mutex_);
  schedule_.cancel(timer);
}

size_t ManualQueue::runUntilIdle() {
  size_t ran = 0;
  while (true) {
    std::unique_lock lock(mutex_);
    auto task = schedule_.takeNext(now());
    lock.unlock();
    if (!task) {
      return ran;
    }
    (*task)();
    ++ran;
  }
}

size_t ManualQueue::advance(double seconds) {
  const double end = now() + std::max(seconds, 0.0);
  size_t ran = runUntilIdle();
  while (true) {
    std::unique_lock lock(mutex_);
    const auto deadline = schedule_.nextDeadline();
    lock.unlock();
    if (!deadline || *deadline > end) {
      break;
    }
    clock_->setUptime(std::max(*deadline, now()));
    ran += runUntilIdle();
  }
  clock_->setUptime(end);
  return ran + runUntilIdle();
}

}  // namespace plinkhaven
