// Starts a helper program (Xvfb, xdotool, dbus-daemon, pulseaudio) for a test and ends it with the test.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace plinkhaven {

class ChildProcess {
 public:
  /// Starts `argv` (searched in PATH) with the extra environment `env` ("NAME=value", taking
  /// precedence over this process's own), standard output and error going to `stdoutFd` and
  /// `stderrFd` when given, in `workingDirectory` when given. pid() is -1 when it could not be
  /// started.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               int stdoutFd = -1, int stderrFd = -1, const std::string& workingDirectory = {}) {
    std::vector<std::string> environment = env;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::kill(pid_, SIGCONT);  // a test may have stopped it
      wait();
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  /// Sends `signal` while the process runs.
  void signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }
  /// True once the process has ended (it is reaped then); never blocks.
  bool exited() {
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    return pid_ <= 0;
  }

  /// The exit status once the process has ended (-1 for a signal), else nothing; never blocks.
  std::optional<int> poll() {
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return ended_;
  }

  /// Waits for the process to end; returns its exit status, or -1.
  int wait() {
    int status = 0;
    const pid_t done = pid_ > 0 ? ::waitpid(pid_, &status, 0) : -1;
    pid_ = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> ended_;
};

}  // namespace plinkhaven
