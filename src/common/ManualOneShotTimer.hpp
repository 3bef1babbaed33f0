// A one-shot timer in the virtual time of a `ManualQueue`, for tests: work runs inside the queue's
// advance(). Same thread as the queue's runner.
#pragma once

#include "common/ManualQueue.hpp"
#include "common/OneShotTimer.hpp"

namespace plinkhaven {

class ManualOneShotTimer final : public OneShotTimer {
 public:
  /// `queue` must outlive the timer.
  explicit ManualOneShotTimer(ManualQueue& queue) : queue_(queue) {}
  ~ManualOneShotTimer() override { stop(); }
  ManualOneShotTimer(const ManualOneShotTimer&) = delete;
  ManualOneShotTimer& operator=(const ManualOneShotTimer&) = delete;

  void start(double seconds, std::function<void()> work) override;
  void stop() override;
  bool active() const override { return timer_ != 0; }

 private:
  ManualQueue& queue_;
  TimerId timer_ = 0;
};

}  // namespace plinkhaven
