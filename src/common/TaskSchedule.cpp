#include "common/TaskSchedule.hpp"

#include <algorithm>
#include <utility>

namespace plinkhaven {

namespace {
// A zero period would make a timer fire forever without time passing.
constexpr double kMinimumPeriod = 1e-3;
}  // namespace

void TaskSchedule::push(Task task) { ready_.push_back({0, std::make_shared<Task>(std::move(task))}); }

void TaskSchedule::pushAt(double due, Task task) {
  schedule({due, 0, 0, 0, std::make_shared<Task>(std::move(task))});
}

TimerId TaskSchedule::pushEvery(double firstDue, double period, Task task) {
  const TimerId id = nextTimer_++;
  live_.insert(id);
  schedule({firstDue, 0, id, std::max(period, kMinimumPeriod), std::make_shared<Task>(std::move(task))});
  return id;
}

void TaskSchedule::cancel(TimerId timer) { live_.erase(timer); }

void TaskSchedule::schedule(Timer timer) {
  timer.sequence = nextSequence_++;
  timers_.push(std::move(timer));
}

std::optional<TaskSchedule::Task> TaskSchedule::takeNext(double now) {
  while (!timers_.empty() && timers_.top().due <= now) {
    Timer timer = timers_.top();
    timers_.pop();
    if (timer.id != 0 && !live_.contains(timer.id)) {
      continue;
    }
    ready_.push_back({timer.id, timer.task});
    if (timer.id != 0) {
      // The next tick keeps to the grid; ticks missed while the owner was busy collapse into this one.
      timer.due += timer.period;
      if (timer.due <= now) {
        timer.due = now + timer.period;
      }
      schedule(std::move(timer));
    }
  }
  while (!ready_.empty()) {
    Ready next = std::move(ready_.front());
    ready_.pop_front();
    if (next.id == 0) {
      return std::move(*next.task);
    }
    if (live_.contains(next.id)) {
      return [task = std::move(next.task)] { (*task)(); };
    }
  }
  return std::nullopt;
}

std::optional<double> TaskSchedule::nextDeadline() const {
  if (timers_.empty()) {
    return std::nullopt;
  }
  return timers_.top().due;
}

bool TaskSchedule::runNext(double now, std::unique_lock<std::mutex>& lock) {
  auto task = takeNext(now);
  if (!task) {
    return false;
  }
  lock.unlock();
  (*task)();
  task.reset();
  lock.lock();
  return true;
}

}  // namespace plinkhaven
