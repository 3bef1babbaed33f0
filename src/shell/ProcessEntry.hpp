// Process entry: what the command line asks before anything starts (help, version, a mistake, or
// which headless diagnostic mode). Runs before any Qt object exists, because Qt strips the
// arguments it knows.
#pragma once

#include <optional>
#include <string>

namespace plinkhaven {

enum class DiagnosticMode { AudioSoak, AssetAudit, AudioSmoke };

/// Whole-argument match anywhere in argv (argv[0] included); soak wins over audit over smoke.
std::optional<DiagnosticMode> chooseMode(int argc, const char* const* argv);

/// A command line answered without running the program: the text to print and the exit status.
struct CommandLineAnswer {
  std::string text;
  bool toStandardError = false;
  int exitCode = 0;
};

/// Reads argv[1…] left to right; the first argument that decides wins. --help (-h) and --version
/// answer on standard output with 0. An option neither the program nor Qt takes, a Qt option
/// without its value, or any other argument answers one line on standard error with 2. Nothing
/// when the program should run.
std::optional<CommandLineAnswer> answerCommandLine(int argc, const char* const* argv);

}  // namespace plinkhaven
