// Runs one headless diagnostic mode as the whole process: its report on standard output, then its
// exit code. Called from main() before anything else exists; never returns.
#pragma once

#include "shell/ProcessEntry.hpp"

namespace plinkhaven {

[[noreturn]] void runHeadlessMode(DiagnosticMode mode);

}  // namespace plinkhaven
