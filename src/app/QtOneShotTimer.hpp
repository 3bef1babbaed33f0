// The application's one-shot timer: a precise QTimer on the thread that creates it (the main
// thread). Destroying it drops pending work.
#pragma once

#include "common/OneShotTimer.hpp"

#include <QTimer>

namespace plinkhaven {

class QtOneShotTimer final : public OneShotTimer {
 public:
  QtOneShotTimer();
  QtOneShotTimer(const QtOneShotTimer&) = delete;
  QtOneShotTimer& operator=(const QtOneShotTimer&) = delete;

  void start(double seconds, std::function<void()> work) override;
  void stop() override;
  bool active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> work_;
};

}  // namespace plinkhaven
