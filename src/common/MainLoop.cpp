#include "common/MainLoop.hpp"

#include "common/Clock.hpp"

#include <algorithm>
#include <utility>

namespace plinkhaven {

MainLoop::MainLoop() = default;

MainLoop::MainLoop(FakeClock& clock) : virtual_(std::make_unique<ManualQueue>(clock)) {}

MainLoop::~MainLoop() = default;

void MainLoop::post(std::function<void()> work) {
  if (virtual_) {
    virtual_->post(std::move(work));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    schedule_.push(std::move(work));
  }
  wake_.notify_one();
}

void MainLoop::postAfter(double seconds, std::function<void()> work) {
  if (virtual_) {
    virtual_->postAfter(seconds, std::move(work));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    schedule_.pushAt(monotonicSeconds() + std::max(seconds, 0.0), std::move(work));
  }
  wake_.notify_one();
}

void MainLoop::runFor(double seconds) {
  if (virtual_) {
    virtual_->advance(seconds);
    return;
  }
  const double end = monotonicSeconds() + std::max(seconds, 0.0);
  std::unique_lock lock(mutex_);
  while (true) {
    if (schedule_.runNext(monotonicSeconds(), lock)) {
      continue;
    }
    if (monotonicSeconds() >= end) {
      return;
    }
    const double wakeAt = std::min(schedule_.nextDeadline().value_or(end), end);
    wake_.wait_until(lock, monotonicDeadline(wakeAt));
  }
}

}  // namespace plinkhaven
