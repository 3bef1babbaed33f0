#include "shell/TerminationSignals.hpp"

#include "app/QuitDeadline.hpp"

#include "TestApplication.hpp"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>

namespace plinkhaven {

namespace {

TEST(TerminationSignals, EachSignalRunsTheHandlerOnTheMainThread) {
  ensureApplication();
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    int calls = 0;
    Qt::HANDLE thread = nullptr;
    {
      TerminationSignals termination([&] {
        ++calls;
        thread = QThread::currentThreadId();
      });
      ASSERT_EQ(::raise(signal), 0);
      EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
      ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 2000));
      EXPECT_EQ(thread, QThread::currentThreadId());
    }
    // The default action is back once the handler object is gone.
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
  }
}

TEST(TerminationSignals, ASignalDuringStartUpWaitsForTheListener) {
  ensureApplication();
  TerminationSignals termination;  // installed first, as the program does before anything else
  ASSERT_EQ(::raise(SIGTERM), 0);  // would end this test process if the default action were in force
  int calls = 0;
  termination.listen([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 2000));
}

TEST(TerminationSignals, ASignalHeldBeforeTheHandlersArrivesOnceTheyAreInstalled) {
  ensureApplication();
  // As the program holds them before it may replace itself with the headless one.
  TerminationSignals::holdUntilInstalled();
  ASSERT_EQ(::raise(SIGTERM), 0);  // held: pending, not the default action
  TerminationSignals termination;
  int calls = 0;
  termination.listen([&] { ++calls; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 2000));
  sigset_t blocked;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
  EXPECT_FALSE(sigismember(&blocked, SIGTERM));
  EXPECT_FALSE(sigismember(&blocked, SIGINT));
}

/// Runs `child` in a forked process; its exit status (-1 when it did not end within `timeoutMs` and
/// was killed) and what it wrote to `out`.
std::pair<int, std::string> runForked(const std::function<void(int out)>& child, int timeoutMs = 10000) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, {}};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    child(fds[1]);
    ::_exit(3);
  }
  ::close(fds[1]);
  std::string text;
  // The pipe closes when the child ends.
  pollfd readable{fds[0], POLLIN, 0};
  char c = 0;
  while (::poll(&readable, 1, timeoutMs) == 1 && ::read(fds[0], &c, 1) == 1) text += c;
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

/// Sleeps `ms`, resuming after the signals that interrupt it.
void sleepThrough(long ms) {
  timespec left{ms / 1000, (ms % 1000) * 1'000'000};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

TEST(QuitDeadline, EndsAStuckTeardownWithSuccessButNotASave) {
  // The teardown blocks for good, as a join on a thread stuck in a frozen server does.
  const int stuck = runForked([](int) {
                      QuitDeadline::prepare();
                      QuitDeadline::arm(20);
                      for (;;) ::pause();
                    }).first;
  EXPECT_EQ(stuck, 0);

  // The deadline passes while the settings are being written: the write completes first.
  const auto [saving, savingText] = runForked([](int out) {
    QuitDeadline::prepare();
    {
      const QuitDeadline::SavingScope scope;
      QuitDeadline::arm(20);
      sleepThrough(200);
      [[maybe_unused]] const ssize_t written = ::write(out, "saved", 5);
    }
    for (;;) ::pause();
  });
  EXPECT_EQ(saving, 0);
  EXPECT_EQ(savingText, "saved");
}

TEST(QuitDeadline, AWriteStuckOnASlowDiskHoldsItOnlyForItsBudget) {
  // The process then ends with the status the deadline was armed with.
  for (const int status : {0, 1}) {
    SCOPED_TRACE(status);
    const int ended = runForked([status](int) {
                        QuitDeadline::prepare();
                        const QuitDeadline::SavingScope scope;
                        QuitDeadline::arm(20, status);
                        for (;;) ::pause();
                      }).first;
    EXPECT_EQ(ended, status) << "-1: still running after 10 s";
  }
}

}  // namespace

}  // namespace plinkhaven
