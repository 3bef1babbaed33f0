// The real sound engine for the headless modes: measurements on, callbacks on the mode's main loop,
// output through the sound server when one answers and through a real-time null sink otherwise.
#pragma once

#include "audio/DiagnosticEngine.hpp"

#include <filesystem>

namespace plinkhaven {

struct Clock;
class MainLoop;

/// Every engine it builds is kept until the process ends, so no engine thread is ever joined on
/// the way out. `loop` and `clock` must outlive the factory.
DiagnosticEngineFactory headlessEngineFactory(const std::filesystem::path& root, MainLoop& loop,
                                              Clock& clock);

}  // namespace plinkhaven
