#include "common/Clock.hpp"

namespace plinkhaven {

using SecondsDouble = std::chrono::duration<double>;

double monotonicSeconds() {
  // steady_clock is CLOCK_MONOTONIC on Linux.
  return SecondsDouble(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::chrono::steady_clock::time_point monotonicDeadline(double seconds) {
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(SecondsDouble(seconds)));
}

double SystemClock::uptime() const { return monotonicSeconds(); }

double SystemClock::wallSince2001() const {
  return SecondsDouble(std::chrono::system_clock::now().time_since_epoch()).count() -
         kUnixToReference2001Seconds;
}

}  // namespace plinkhaven
