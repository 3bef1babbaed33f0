// Runs the program under test as a child process: chosen arguments, environment and working
// directory, standard output and error captured in files, a bounded wait.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

struct ProgramResult {
  std::optional<int> exitCode;  ///< nothing when the child was killed by a signal or timed out
  std::string out;
  std::string err;
};

/// This process's environment with the listed variables removed and others set.
std::vector<std::string> environmentWith(const std::vector<std::string>& removed,
                                         const std::map<std::string, std::string>& set);

class ProgramRun {
 public:
  struct Options {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::filesystem::path workingDirectory = ".";
    /// Standard output and error go to files here; standard input reads /dev/null.
    std::filesystem::path captureDirectory;
    /// Hands the child the write end of a pipe whose read end is closed, instead of a file.
    bool closedStdout = false;
  };

  explicit ProgramRun(Options options);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  /// Waits for the exit, killing the child when `timeoutSeconds` pass first.
  ProgramResult wait(double timeoutSeconds);

 private:
  Options options_;
  pid_t pid_ = -1;
  int pidfd_ = -1;
};

}  // namespace plinkhaven
