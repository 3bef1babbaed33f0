// A private dbus-daemon for one test, its address read from --print-address.
#pragma once

#include "ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace plinkhaven {

class PrivateBus {
 public:
  PrivateBus() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    daemon_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address"},
        std::vector<std::string>{}, fds[1]);
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (daemon_->pid() > 0 && ::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
      address_ += c;
    ::close(fds[0]);
  }

  /// The bus address, or empty when the daemon did not start.
  const std::string& address() const { return address_; }

 private:
  std::unique_ptr<ChildProcess> daemon_;
  std::string address_;
};

}  // namespace plinkhaven
