// Start-up work that must not stand before the first keys: run once the engine has tried its sound
// output, or after a short wait at the most. Main thread.
#pragma once

#include <functional>

class QObject;

namespace plinkhaven {

class AppState;

/// The longest start-up work waits for the sound output's start.
inline constexpr int kOutputWaitMs = 300;

/// Runs `work` on the main thread once `state` reports its output tried (at once when it has), or
/// after kOutputWaitMs, whichever comes first; never when `context` is gone by then.
void afterOutputTried(AppState& state, QObject& context, std::function<void()> work);

}  // namespace plinkhaven
