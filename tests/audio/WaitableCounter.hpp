// A count that other threads raise and a test waits on, with a time-out instead of a sleep.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace plinkhaven {

class WaitableCounter {
 public:
  void raise() {
    std::lock_guard lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  std::function<void()> raiser() {
    return [this] { raise(); };
  }
  int count() {
    std::lock_guard lock(mutex_);
    return count_;
  }
  /// False when `seconds` passed before the count reached `count`.
  bool waitFor(int count, double seconds = 5) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

}  // namespace plinkhaven
