// A queue and executor for single-threaded tests: work runs only inside runUntilIdle() or
// advance(), on the calling thread, in virtual time kept on a FakeClock. Posting is thread-safe,
// so a real engine queue may hand callbacks to it.
#pragma once

#include "common/Executor.hpp"
#include "common/FakeClock.hpp"
#include "common/TaskQueue.hpp"
#include "common/TaskSchedule.hpp"

#include <cstddef>
#include <memory>
#include <mutex>

namespace plinkhaven {

class ManualQueue final : public TaskQueue, public Executor {
 public:
  /// Keeps time on a clock of its own.
  ManualQueue();
  /// Keeps time on `clock`, which must outlive the queue.
  explicit ManualQueue(FakeClock& clock);
  ManualQueue(const ManualQueue&) = delete;
  ManualQueue& operator=(const ManualQueue&) = delete;

  void async(std::function<void()> work) override;
  void asyncAfter(double seconds, std::function<void()> work) override;
  TimerId every(double firstSeconds, double periodSeconds, std::function<void()> work) override;
  void cancel(TimerId timer) override;
  void post(std::function<void()> work) override { async(std::move(work)); }
  void postAfter(double seconds, std::function<void()> work) override {
    asyncAfter(seconds, std::move(work));
  }

  /// Runs everything due now, including work that work posts; time stands still. Returns how many ran.
  size_t runUntilIdle();
  /// Moves time forward by `seconds`, stopping at each deadline on the way to run what is due.
  size_t advance(double seconds);

  double now() const { return clock_->uptime(); }
  FakeClock& clock() { return *clock_; }

 private:
  std::unique_ptr<FakeClock> ownClock_;
  FakeClock* clock_;
  mutable std::mutex mutex_;
  TaskSchedule schedule_;
};

}  // namespace plinkhaven
