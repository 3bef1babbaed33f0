// What the headless diagnostic runs share: an engine built by a factory (a real one with its
// measurements on, or a fake in tests) whose callbacks arrive on the run's main loop, and the wait
// that keeps that loop turning. Main thread only.
#pragma once

#include "audio/IAudioService.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plinkhaven {

struct Clock;
class MainLoop;

struct DiagnosticEngineCallbacks {
  std::function<void(const std::string&)> onError;
  /// Once, with the number of decoded recordings, after the engine's first graph build.
  std::function<void(int64_t)> onReady;
};

/// The run keeps the engine until the process ends; the factory may keep a reference of its own.
using DiagnosticEngineFactory = std::function<std::shared_ptr<IAudioService>(DiagnosticEngineCallbacks)>;

/// Builds the engine; every error text goes to `onError`, and `onReady` receives the engine itself.
std::shared_ptr<IAudioService> makeDiagnosticEngine(
    const DiagnosticEngineFactory& factory, std::function<void(const std::string&)> onError,
    std::function<void(const std::shared_ptr<IAudioService>&)> onReady);

/// Runs `loop` 0.1 s at a time until `finished()` holds; false when `seconds` passed first.
bool runLoopUntil(MainLoop& loop, const Clock& clock, double seconds, const std::function<bool()>& finished);

}  // namespace plinkhaven
