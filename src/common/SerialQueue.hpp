// A serial queue on its own named thread (names in ThreadNames.hpp): the engine queue, the
// preparation queue, the import queue and others. Any thread may post; the work runs on the queue's
// thread, one item at a time. Timers run on CLOCK_MONOTONIC (steady_clock).
#pragma once

#include "common/TaskQueue.hpp"
#include "common/TaskSchedule.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace plinkhaven {

class SerialQueue final : public TaskQueue {
 public:
  /// `threadName` is cut to the 15 characters Linux keeps.
  explicit SerialQueue(std::string threadName);
  /// Drops the work not yet started, waits for the running item and joins. Must not be called on
  /// the queue's own thread.
  ~SerialQueue() override;
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void async(std::function<void()> work) override;
  void asyncAfter(double seconds, std::function<void()> work) override;
  TimerId every(double firstSeconds, double periodSeconds, std::function<void()> work) override;
  void cancel(TimerId timer) override;

 private:
  void run(const std::string& threadName);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  TaskSchedule schedule_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace plinkhaven
