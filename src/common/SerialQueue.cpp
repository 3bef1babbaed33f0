#include "common/SerialQueue.hpp"

#include "common/Clock.hpp"
#include "common/ThreadNames.hpp"

#include <algorithm>
#include <utility>

namespace plinkhaven {

SerialQueue::SerialQueue(std::string threadName)
    : thread_([this, name = std::move(threadName)] { run(name); }) {}

SerialQueue::~SerialQueue() {
  TaskSchedule dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped = std::exchange(schedule_, TaskSchedule{});
  }
  wake_.notify_one();
  // Captures die outside the lock, while the running item may still finish: they may post (to
  // this queue that is now ignored) or release what the running item waits for.
  dropped = TaskSchedule{};
  thread_.join();
}

void SerialQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    schedule_.push(std::move(work));
  }
  wake_.notify_one();
}

void SerialQueue::asyncAfter(double seconds, std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    schedule_.pushAt(monotonicSeconds() + std::max(seconds, 0.0), std::move(work));
  }
  wake_.notify_one();
}

TimerId SerialQueue::every(double firstSeconds, double periodSeconds, std::function<void()> work) {
  TimerId id = 0;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return 0;
    }
    id =
        schedule_.pushEvery(monotonicSeconds() + std::max(firstSeconds, 0.0), periodSeconds, std::move(work));
  }
  wake_.notify_one();
  return id;
}

void SerialQueue::cancel(TimerId timer) {
  std::lock_guard lock(mutex_);
  schedule_.cancel(timer);
}

void SerialQueue::run(const std::string& threadName) {
  nameThisThread(threadName);
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (schedule_.runNext(monotonicSeconds(), lock)) {
      continue;
    }
    if (const auto deadline = schedule_.nextDeadline()) {
      wake_.wait_until(lock, monotonicDeadline(*deadline));
    } else {
      wake_.wait(lock);
    }
  }
}

}  // namespace plinkhaven
