// The bookkeeping shared by every queue and loop here: a FIFO of ready work and a heap of timers.
// Not thread-safe; each owner guards it with its own lock (or runs on one thread). Times are
// seconds on whatever clock the owner uses.
#pragma once

#include "common/TaskQueue.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <unordered_set>
#include <vector>

namespace plinkhaven {

class TaskSchedule {
 public:
  using Task = std::function<void()>;

  void push(Task task);
  void pushAt(double due, Task task);
  TimerId pushEvery(double firstDue, double period, Task task);
  void cancel(TimerId timer);

  /// Moves the timers due at or before `now` behind the ready work (earliest deadline first, equal
  /// deadlines in posting order) and returns the first ready task, skipping cancelled ticks.
  std::optional<Task> takeNext(double now);
  /// Runs the next task due at `now` with `lock` released and takes the lock again; false when
  /// nothing is due. The task's captures are destroyed before relocking, since they may post here.
  bool runNext(double now, std::unique_lock<std::mutex>& lock);
  /// The earliest timer deadline, if any timer is pending.
  std::optional<double> nextDeadline() const;

 private:
  struct Timer {
    double due = 0;
    uint64_t sequence = 0;
    TimerId id = 0;  // 0 for one-shot work
    double period = 0;
    std::shared_ptr<Task> task;
  };
  struct Later {
    bool operator()(const Timer& a, const Timer& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };
  struct Ready {
    TimerId id = 0;
    std::shared_ptr<Task> task;
  };

  void schedule(Timer timer);

  std::deque<Ready> ready_;
  std::priority_queue<Timer, std::vector<Timer>, Later> timers_;
  std::unordered_set<TimerId> live_;
  uint64_t nextSequence_ = 0;
  TimerId nextTimer_ = 1;
};

}  // namespace plinkhaven
