// The main thread's loop in the headless modes: any thread posts, the thread that calls runFor()
// runs the work. The virtual-time variant jumps from deadline to deadline on a FakeClock instead of
// waiting, so a test runs minutes of schedule at once.
#pragma once

#include "common/Executor.hpp"
#include "common/FakeClock.hpp"
#include "common/ManualQueue.hpp"
#include "common/TaskSchedule.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace plinkhaven {

class MainLoop final : public Executor {
 public:
  /// Real time (CLOCK_MONOTONIC).
  MainLoop();
  /// Virtual time on `clock`, which must outlive the loop.
  explicit MainLoop(FakeClock& clock);
  ~MainLoop() override;
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  void post(std::function<void()> work) override;
  void postAfter(double seconds, std::function<void()> work) override;

  /// Runs posted work on the calling thread until `seconds` have passed; blocks in real time.
  void runFor(double seconds);

 private:
  std::unique_ptr<ManualQueue> virtual_;
  std::mutex mutex_;
  std::condition_variable wake_;
  TaskSchedule schedule_;
};

}  // namespace plinkhaven
