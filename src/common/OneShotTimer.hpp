// A single cancellable timer on the main thread: debounces, dismissals and trailing runs that must
// not wake once cancelled. `QtOneShotTimer` in the application, `ManualOneShotTimer` in tests.
#pragma once

#include <functional>

namespace plinkhaven {

struct OneShotTimer {
  virtual ~OneShotTimer() = default;

  /// Runs `work` once `seconds` have passed (negative counts as 0), replacing any pending work.
  virtual void start(double seconds, std::function<void()> work) = 0;
  /// Drops the pending work, if any; it never runs.
  virtual void stop() = 0;
  /// True while work is pending; false again by the time it runs, so it may start the timer anew.
  virtual bool active() const = 0;
};

}  // namespace plinkhaven
