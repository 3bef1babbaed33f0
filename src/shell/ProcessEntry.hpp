// Process entry: which headless diagnostic mode, if any, the command line asks for.
// Runs before any Qt object exists, because Qt strips the arguments it knows.
#pragma once

#include <optional>

namespace plinkhaven {

enum class DiagnosticMode { AudioSoak, AssetAudit, AudioSmoke };

/// Whole-argument match anywhere in argv (argv[0] included); soak wins over audit over smoke.
std::optional<DiagnosticMode> chooseMode(int argc, const char* const* argv);

}  // namespace plinkhaven
