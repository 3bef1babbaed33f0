// The program started as a user would, against a private X server and a private sound server, with
// its own folders and no session services; shared by the end-to-end tests and the latency bench.
#pragma once

#include "ChildProcess.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {

class PrivatePulseServer;
class XvfbServer;

/// Seconds of CLOCK_MONOTONIC, the clock of the recorder's arrival times.
double monotonicNow();
/// Sleeps until an absolute monotonic time: the pace of typing, never a wait for a result.
void pauseUntil(double seconds);
/// CPU seconds (user + system) a process has used so far, from its /proc stat file.
double cpuSecondsOf(pid_t pid);

class ProgramSession {
 public:
  /// Starts `binary` with its settings and data under `home`; ready() once the server announced
  /// the program's playback stream, the program logged its sound bank complete and its start is over,
  /// each within `timeoutSeconds`. With
  /// `timeoutSeconds` 0 nothing is awaited (the server may be frozen). `env` ("NAME=value") overrides the
  /// environment given.
  /// `onStream` runs (on the constructing thread) as soon as the stream is announced. `arguments`
  /// follow the binary on its command line.
  ProgramSession(const std::string& binary, const XvfbServer& display, const PrivatePulseServer& sound,
                 const std::filesystem::path& home, double timeoutSeconds = 20,
                 const std::vector<std::string>& env = {}, const std::function<void()>& onStream = {},
                 const std::vector<std::string>& arguments = {});

  bool ready() const { return ready_; }
  /// Seconds from launch until the server announced the program's playback stream.
  double streamSeconds() const { return streamSeconds_; }
  /// When the program was started, on monotonicNow()'s clock.
  double launchedAt() const { return launchedAt_; }
  pid_t pid() const { return program_->pid(); }
  /// Sends SIGTERM; true when the program then ended within `timeoutSeconds` (killed otherwise).
  bool terminate(double timeoutSeconds);
  /// True when the program ends within `timeoutSeconds`; it is left running otherwise.
  bool endsWithin(double timeoutSeconds) const;
  /// True once the program's log holds `text`, false after `timeoutSeconds`.
  bool logs(const std::string& text, double timeoutSeconds) const;
  /// The exit status once ended.
  int wait() { return program_->wait(); }

 private:
  std::unique_ptr<ChildProcess> program_;
  std::filesystem::path log_;
  bool ready_ = false;
  double streamSeconds_ = 0;
  double launchedAt_ = 0;
};

}  // namespace plinkhaven
