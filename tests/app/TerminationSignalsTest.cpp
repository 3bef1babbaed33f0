#include "app/TerminationSignals.hpp"

#include "TestApplication.hpp"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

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

}  // namespace

}  // namespace plinkhaven
