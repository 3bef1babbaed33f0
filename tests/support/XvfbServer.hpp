// A private Xvfb for one test, its display number read back through -displayfd.
#pragma once

#include "ChildProcess.hpp"

#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace plinkhaven {

class XvfbServer {
 public:
  /// `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
  explicit XvfbServer(const std::string& screen = "1280x800x24") {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
        // Without it the server resets when its last client leaves.
        "-noreset"});
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (server_->pid() > 0 && ::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  /// ":N", or empty when the server did not start.
  const std::string& display() const { return display_; }
  /// Ends the server now, as if the session went away.
  void kill() { server_.reset(); }
  /// Sends `signal` to the server: SIGSTOP freezes it as a hung session would, SIGCONT resumes it.
  void signal(int signal) const {
    if (server_) server_->signal(signal);
  }

  /// Runs xdotool against this display; true when it succeeded.
  bool xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess tool(argv, {"DISPLAY=" + display_});
    return tool.wait() == 0;
  }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace plinkhaven
