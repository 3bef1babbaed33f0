// The soak run: a real engine typed at in a fixed burst at a quiet volume, left to fall idle, woken
// by one more key and judged by three diagnostics snapshots. Main thread only.
#pragma once

#include "audio/DiagnosticEngine.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace plinkhaven {

struct Clock;
class MainLoop;

namespace AudioSoak {

inline constexpr const char* kLimitation = "Queue scheduling delay is not physical-key-to-speaker latency.";
inline constexpr const char* kTimedOut = "Audio fixture did not complete within 45 seconds";

struct Outcome {
  nlohmann::json report;  ///< "pass", "snapshots", "errors", "limitation"
  bool pass = false;
};

/// The verdict over the snapshots in the order taken (the first of each stage counts) and the
/// collected errors. A missing stage, key or a value of another type makes it false; never throws.
bool verdict(const nlohmann::json& snapshots, const std::vector<std::string>& errors);

/// Builds the engine, runs the schedule on `loop` until it finishes or 45 s have passed, suspends
/// the engine (waiting at most 1 s) and returns the report. `clock` is the one `loop` runs on;
/// `loop` must outlive the engine.
Outcome run(MainLoop& loop, const Clock& clock, const DiagnosticEngineFactory& makeEngine);

}  // namespace AudioSoak

}  // namespace plinkhaven
