#include "app/logind/LogindSleepWatcher.hpp"

#include "PrivateBus.hpp"
#include "TestApplication.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace plinkhaven {

namespace {

/// logind's manager as far as sleep goes: Inhibit hands out the write end of a pipe whose read
/// end the test keeps, so the test sees the lock released as end-of-file.
class MockLogind : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  ~MockLogind() override {
    for (int fd : readEnds) ::close(fd);
  }

  std::vector<int> readEnds;

 public slots:
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                  const QString& mode) {
    calls.push_back((what + " " + who + " " + why + " " + mode).toStdString());
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    readEnds.push_back(fds[0]);
    QDBusUnixFileDescriptor handed(fds[1]);  // a duplicate travels; ours closes now
    ::close(fds[1]);
    return handed;
  }

 public:
  std::vector<std::string> calls;
};

/// True when every copy of the pipe's write end is closed.
bool released(int readEnd) {
  pollfd p{readEnd, POLLIN, 0};
  char c = 0;
  return ::poll(&p, 1, 0) == 1 && ::read(readEnd, &c, 1) == 0;
}

class LogindSleepWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    if (bus_.address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    address_ = QString::fromStdString(bus_.address());

    auto logind = QDBusConnection::connectToBus(address_, "logind");
    ASSERT_TRUE(logind.isConnected());
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    ASSERT_TRUE(logind.registerObject("/org/freedesktop/login1", &mock_, QDBusConnection::ExportAllSlots));
  }

  void TearDown() override {
    QDBusConnection::disconnectFromBus("logind");
    QDBusConnection::disconnectFromBus("watcher");
    QDBusConnection::disconnectFromBus("intruder");
  }

  void prepareForSleep(const QString& connection, bool sleeping) {
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/login1",
                                                     "org.freedesktop.login1.Manager", "PrepareForSleep");
    signal << sleeping;
    QDBusConnection::connectToBus(address_, connection).send(signal);
  }

  QString address_;
  MockLogind mock_;
  PrivateBus bus_;
};

TEST_F(LogindSleepWatcherTest, HoldsSleepUntilReleasedAndTakesANewLockAfterWake) {
  LogindSleepWatcher watcher(QDBusConnection::connectToBus(address_, "watcher"));
  QSignalSpy sleeps(&watcher, &SleepWatcher::willSleep);
  QSignalSpy wakes(&watcher, &SleepWatcher::didWake);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsLock(); }, 5000));
  ASSERT_EQ(mock_.calls, std::vector<std::string>{"sleep Plinkhaven Pause sounds before sleep delay"});

  // Someone else's signal of the same name is not logind's. The round trip to the bus makes sure
  // the bus routed it before logind's own signal is sent.
  prepareForSleep("intruder", true);
  QDBusConnection::connectToBus(address_, "intruder")
      .call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", "GetId"));
  prepareForSleep("logind", false);
  ASSERT_TRUE(wakes.wait(5000));
  EXPECT_EQ(sleeps.count(), 0);
  wakes.clear();

  // Every wake takes a fresh lock.
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsLock() && mock_.calls.size() == 2; }, 5000));
  const int lock = mock_.readEnds.back();

  prepareForSleep("logind", true);
  ASSERT_TRUE(sleeps.wait(5000));
  EXPECT_FALSE(released(lock)) << "held while the engine pauses";
  watcher.releaseSleepLock();
  EXPECT_TRUE(released(lock));

  prepareForSleep("logind", false);
  ASSERT_TRUE(wakes.wait(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsLock() && mock_.calls.size() == 3; }, 5000));
  EXPECT_FALSE(released(mock_.readEnds.back()));
}

TEST_F(LogindSleepWatcherTest, TheDeadlineReleasesALockTheEngineNeverAnswered) {
  LogindSleepWatcher watcher(QDBusConnection::connectToBus(address_, "watcher"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.holdsLock(); }, 5000));
  QSignalSpy sleeps(&watcher, &SleepWatcher::willSleep);
  prepareForSleep("logind", true);
  ASSERT_TRUE(sleeps.wait(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return released(mock_.readEnds[0]); }, 5000));
  EXPECT_FALSE(watcher.holdsLock());
}

TEST(LogindSleepWatcherNoBus, DoesNothingWithoutASystemBus) {
  ensureApplication();
  LogindSleepWatcher watcher(
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "none"));
  EXPECT_FALSE(watcher.holdsLock());
  watcher.releaseSleepLock();
}

}  // namespace

}  // namespace plinkhaven

#include "LogindSleepWatcherTest.moc"
