#include "input/FakeInputBackend.hpp"
#include "input/InputService.hpp"
#include "input/session/LogindSessionWatcher.hpp"
#include "input/session/SecureInputMonitor.hpp"

#include "PrivateBus.hpp"
#include "QtWait.hpp"
#include "TestApplication.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

using Session = SecureInputMonitor::SessionState;

TEST(SecureInputMonitor, SessionAndPasswordRules) {
  struct Row {
    std::string name;
    std::optional<Session> session;
    bool password;
    bool expected;
  };
  const Row rows[] = {
      {"no session", std::nullopt, false, false},
      {"active and unlocked", Session{false, true}, false, false},
      {"locked", Session{true, true}, false, true},
      {"inactive", Session{false, false}, false, true},
      {"password field", Session{false, true}, true, true},
      {"password field without session", std::nullopt, true, true},
  };
  for (const Row& row : rows) {
    SecureInputMonitor monitor;
    int changes = 0;
    monitor.changed = [&changes] { ++changes; };
    monitor.setSession(row.session);
    monitor.setPasswordFocused(row.password);
    EXPECT_EQ(monitor.active(), row.expected) << row.name;
    EXPECT_EQ(changes, row.expected ? 1 : 0) << row.name;
  }
}

TEST(SecureInputMonitor, ChangeReachesTheStatusCallbackAtOnce) {
  ensureApplication();
  auto owned = std::make_unique<SecureInputMonitor>();
  SecureInputMonitor* monitor = owned.get();
  InputService service(std::make_unique<FakeInputPlatform>(), std::move(owned));
  std::vector<InputHealth> reports;
  QObject::connect(&service, &InputService::statusPublished,
                   [&reports](const InputHealth& h) { reports.push_back(h); });
  service.start();
  reports.clear();

  monitor->setSession(Session{true, true});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].secureInput);
  monitor->setSession(Session{true, true});
  EXPECT_EQ(reports.size(), 1u) << "an unchanged state publishes nothing extra";
  monitor->setSession(Session{false, true});
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(reports[1].secureInput);
}

const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

class MockManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public Q_SLOTS:
  QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(kSessionPath); }
};

class MockSession : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
  Q_PROPERTY(bool LockedHint READ lockedHint)
  Q_PROPERTY(bool Active READ active)

 public:
  bool lockedHint() const { return locked; }
  bool active() const { return true; }
  bool locked = false;
};

void sendPropertiesChanged(QDBusConnection& connection, const QVariantMap& changed) {
  QDBusMessage signal = QDBusMessage::createSignal(
      kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
  signal.setArguments({QStringLiteral("org.freedesktop.login1.Session"), changed, QStringList{}});
  connection.send(signal);
}

TEST(MockLogind, LockIsFollowedFromTheOwnersSignalsOnly) {
  ensureApplication();
  PrivateBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
  const QString address = QString::fromStdString(bus.address());

  QDBusConnection owner = QDBusConnection::connectToBus(address, QStringLiteral("mock-logind"));
  ASSERT_TRUE(owner.isConnected());
  MockManager manager;
  MockSession session;
  ASSERT_TRUE(owner.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                                   QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(owner.registerObject(kSessionPath, &session, QDBusConnection::ExportAllProperties));
  ASSERT_TRUE(owner.registerService(QStringLiteral("org.freedesktop.login1")));

  std::vector<Session> reports;
  LogindSessionWatcher watcher(QDBusConnection::connectToBus(address, QStringLiteral("watcher")),
                               LogindSessionWatcher::Identity{::getpid(), ::getuid(), ""},
                               [&reports](std::optional<Session> s) {
                                 if (s) reports.push_back(*s);
                               });
  ASSERT_TRUE(waitFor([&] { return !reports.empty(); }));
  EXPECT_EQ(reports.back(), (Session{false, true}));

  // Someone else on the bus claims the session locked: not the name's owner, so not believed.
  QDBusConnection rogue = QDBusConnection::connectToBus(address, QStringLiteral("rogue"));
  sendPropertiesChanged(rogue, {{QStringLiteral("LockedHint"), true}});
  rogue.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));  // flushes the signal
  sendPropertiesChanged(owner, {{QStringLiteral("Active"), true}});
  const size_t before = reports.size();
  ASSERT_TRUE(waitFor([&] { return reports.size() > before; }));
  EXPECT_FALSE(reports.back().locked);

  session.locked = true;
  sendPropertiesChanged(owner, {{QStringLiteral("LockedHint"), true}});
  ASSERT_TRUE(waitFor([&] { return reports.back().locked; }));

  QDBusConnection::disconnectFromBus(QStringLiteral("mock-logind"));
  QDBusConnection::disconnectFromBus(QStringLiteral("rogue"));
}

}  // namespace

}  // namespace plinkhaven

#include "SecureInputTest.moc"
