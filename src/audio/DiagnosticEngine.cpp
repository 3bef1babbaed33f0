#include "audio/DiagnosticEngine.hpp"

#include "common/Clock.hpp"
#include "common/MainLoop.hpp"

#include <utility>

namespace plinkhaven {

std::shared_ptr<IAudioService> makeDiagnosticEngine(
    const DiagnosticEngineFactory& factory, std::function<void(const std::string&)> onError,
    std::function<void(const std::shared_ptr<IAudioService>&)> onReady) {
  // The ready callback needs the engine, which exists only once the factory returns; callbacks
  // arrive on the main loop, so the slot is filled before either runs. Weak: the engine keeps the
  // callback.
  auto slot = std::make_shared<std::weak_ptr<IAudioService>>();
  DiagnosticEngineCallbacks callbacks;
  callbacks.onError = std::move(onError);
  callbacks.onReady = [slot, onReady = std::move(onReady)](int64_t) {
    if (const auto engine = slot->lock()) onReady(engine);
  };
  auto engine = factory(std::move(callbacks));
  *slot = engine;
  return engine;
}

bool runLoopUntil(MainLoop& loop, const Clock& clock, double seconds, const std::function<bool()>& finished) {
  constexpr double kSlice = 0.1;
  const double deadline = clock.uptime() + seconds;
  while (!finished()) {
    if (clock.uptime() >= deadline) return false;
    loop.runFor(kSlice);
  }
  return true;
}

}  // namespace plinkhaven
