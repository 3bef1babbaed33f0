// How a headless diagnostic mode leaves the process: one JSON report on standard output, nothing on
// standard error, then its own exit code. Main thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace plinkhaven {

namespace HeadlessOutput {

/// First call of every mode, before any thread exists: a closed standard output must not turn the
/// verdict into a signal, and libraries (mpg123, FFmpeg) must not write to standard error.
void prepareProcess();

/// The report as written: pretty-printed with sorted keys, invalid UTF-8 replaced, no trailing
/// newline. Nothing when the report holds a number JSON cannot express (NaN, infinity).
std::optional<std::string> serialize(const nlohmann::json& report);

/// Serialises and writes the report; a report that cannot be serialised writes nothing.
void writeReport(int fd, const nlohmann::json& report);

/// Ends the process at once: no destructor may race the engine's threads.
[[noreturn]] void exitNow(int code);

}  // namespace HeadlessOutput

}  // namespace plinkhaven
