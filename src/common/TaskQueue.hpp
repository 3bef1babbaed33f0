// A queue that runs work one item at a time, in order: the engine queue, the preparation and import
// queues, and their manual stand-in in tests. Any thread may post to it.
#pragma once

#include <cstdint>
#include <functional>

namespace plinkhaven {

/// Identifies a repeating timer; 0 is never handed out.
using TimerId = uint64_t;

struct TaskQueue {
  virtual ~TaskQueue() = default;

  /// Runs `work` after everything posted before it.
  virtual void async(std::function<void()> work) = 0;
  /// Runs `work` once `seconds` have passed (negative counts as 0); equal deadlines run in posting order.
  virtual void asyncAfter(double seconds, std::function<void()> work) = 0;
  /// Runs `work` after `firstSeconds`, then every `periodSeconds`, until cancelled.
  virtual TimerId every(double firstSeconds, double periodSeconds, std::function<void()> work) = 0;
  /// Stops a timer; a tick not yet started never runs. Unknown ids are ignored.
  virtual void cancel(TimerId timer) = 0;
};

}  // namespace plinkhaven
