// Where callbacks for the main thread go: the Qt main thread in the application, `MainLoop` in the
// headless modes, `ManualQueue` in tests. Any thread may post.
#pragma once

#include <functional>

namespace plinkhaven {

struct Executor {
  virtual ~Executor() = default;

  virtual void post(std::function<void()> work) = 0;
  /// Runs `work` once `seconds` have passed (negative counts as 0).
  virtual void postAfter(double seconds, std::function<void()> work) = 0;
};

}  // namespace plinkhaven
