// The audio smoke test: a real engine plays a short script of keys and a Return effect and is judged
// by its diagnostics snapshot. Main thread only.
#pragma once

#include "audio/DiagnosticEngine.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace plinkhaven {

struct Clock;
class MainLoop;

namespace AudioSmoke {

inline constexpr const char* kTimedOut = "Audio smoke did not complete within 20 seconds";
/// Exit code when the engine's diagnostics do not answer in time; nothing is written then.
inline constexpr int kNoAnswerExitCode = 2;

/// True when "peak" is a real above 0, "scheduledVoices" an integer above 12 and there are no
/// errors; a missing entry or another type makes it false.
bool verdict(const nlohmann::json& snapshot, const std::vector<std::string>& errors);

/// Builds the engine, plays the script once it is ready (cut off 20 s after the start), asks for
/// the diagnostics and waits at most `answerSeconds` for them. With an answer it writes the report
/// to `fd`, suspends the engine and returns 0 or 1; without one it writes nothing and returns 2.
/// `clock` is the one `loop` runs on; `loop` must outlive the engine.
int run(MainLoop& loop, const Clock& clock, const DiagnosticEngineFactory& makeEngine, int fd,
        double answerSeconds = 2.0);

}  // namespace AudioSmoke

}  // namespace plinkhaven
