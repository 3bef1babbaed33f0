// A clock that moves only when told to; tests and the virtual-time queues share one.
// Thread-safe: a test thread may advance it while an engine thread reads it.
#pragma once

#include "common/Clock.hpp"

#include <atomic>

namespace plinkhaven {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(double uptime = 1000.0, double wallSince2001 = 800'000'000.0)
      : uptime_(uptime), wall_(wallSince2001) {}

  double uptime() const override { return uptime_.load(); }
  double wallSince2001() const override { return wall_.load(); }

  /// Moves both readings forward by `seconds`.
  void advance(double seconds) {
    uptime_.store(uptime_.load() + seconds);
    wall_.store(wall_.load() + seconds);
  }
  /// Sets the uptime and moves the wall clock by the same amount.
  void setUptime(double uptime) { advance(uptime - uptime_.load()); }
  void setWallSince2001(double seconds) { wall_.store(seconds); }

 private:
  std::atomic<double> uptime_;
  std::atomic<double> wall_;
};

}  // namespace plinkhaven
