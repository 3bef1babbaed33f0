// The time source of the engine and the app core, injected so tests can use `FakeClock`.
// Both readings may be taken on any thread.
#pragma once

#include <chrono>

namespace plinkhaven {

struct Clock {
  virtual ~Clock() = default;

  /// Seconds since boot, never going back (CLOCK_MONOTONIC).
  virtual double uptime() const = 0;
  /// Wall-clock seconds since 2001-01-01 00:00:00 UTC.
  virtual double wallSince2001() const = 0;
};

/// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
inline constexpr double kUnixToReference2001Seconds = 978307200.0;

/// CLOCK_MONOTONIC in seconds, and back to a steady_clock deadline for waits.
double monotonicSeconds();
std::chrono::steady_clock::time_point monotonicDeadline(double seconds);

class SystemClock final : public Clock {
 public:
  double uptime() const override;
  double wallSince2001() const override;
};

}  // namespace plinkhaven
