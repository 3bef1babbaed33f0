#include "shell/TerminationSignals.hpp"

#include "app/QuitDeadline.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace plinkhaven {

namespace {

std::atomic<int> writeEnd{-1};
std::atomic<int> deadline{0};

sigset_t terminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

void onSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // Async-signal-safe: one non-blocking write; a full pipe already holds a pending request.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
  if (const int budgetMs = deadline.load(); budgetMs > 0) QuitDeadline::arm(budgetMs);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> terminate) : TerminationSignals() {
  listen(std::move(terminate));
}

TerminationSignals::TerminationSignals(int deadlineMs) {
  if (deadlineMs > 0) QuitDeadline::prepare();
  deadline.store(deadlineMs);
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) == 0) {
    writeEnd.store(fds_[1]);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
  }
  const sigset_t held = terminationSignals();
  ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

void TerminationSignals::holdUntilInstalled() {
  const sigset_t held = terminationSignals();
  ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

TerminationSignals::~TerminationSignals() {
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  notifier_.reset();
  writeEnd.store(-1);
  deadline.store(0);
  for (int fd : fds_) {
    if (fd >= 0) ::close(fd);
  }
}

void TerminationSignals::listen(std::function<void()> terminate) {
  terminate_ = std::move(terminate);
  if (notifier_ || fds_[0] < 0) return;
  // A byte written before now is still in the pipe, so the notifier fires for it at once.
  notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char drained[16];
    while (::read(fds_[0], drained, sizeof drained) > 0) {
    }
    if (terminate_) terminate_();
  });
}

}  // namespace plinkhaven
