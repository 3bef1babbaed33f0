// The one way foreign threads (graph events, the preparation queue) reach the engine queue. Closed
// before the queue is destroyed, so a late event is dropped instead of posting to a dead queue.
#pragma once

#include "common/TaskQueue.hpp"

#include <functional>
#include <mutex>

namespace plinkhaven {

class EngineMailbox {
 public:
  explicit EngineMailbox(TaskQueue& queue) : queue_(&queue) {}

  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (queue_ != nullptr) queue_->async(std::move(work));
  }
  void postAfter(double seconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (queue_ != nullptr) queue_->asyncAfter(seconds, std::move(work));
  }
  void close() {
    std::lock_guard lock(mutex_);
    queue_ = nullptr;
  }

 private:
  std::mutex mutex_;
  TaskQueue* queue_;
};

}  // namespace plinkhaven
