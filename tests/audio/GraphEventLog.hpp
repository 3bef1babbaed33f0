// Collects the events a real graph posts from its own threads, so a test can wait for them with a
// time-out instead of sleeping.
#pragma once

#include "audio/AudioGraph.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace plinkhaven {

class GraphEventLog {
 public:
  GraphEvents events() {
    return {[this](int voice, uint64_t token) {
              std::lock_guard lock(mutex_);
              played_.emplace_back(voice, token);
              changed_.notify_all();
            },
            [this] {
              std::lock_guard lock(mutex_);
              ++configurationChanges_;
              changed_.notify_all();
            }};
  }

  std::vector<std::pair<int, uint64_t>> played() {
    std::lock_guard lock(mutex_);
    return played_;
  }
  int configurationChanges() {
    std::lock_guard lock(mutex_);
    return configurationChanges_;
  }

  /// Waits until `count` completions arrived; false after `seconds`.
  bool waitPlayed(size_t count, double seconds = 5) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return played_.size() >= count; });
  }
  bool waitConfigurationChanges(int count, double seconds = 5) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return configurationChanges_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<int, uint64_t>> played_;
  int configurationChanges_ = 0;
};

}  // namespace plinkhaven
