// The password-field re-check against a mock application on a private bus: answers are read from
// the state set, and a hung application neither blocks the thread nor ends secure input.
#include "input/session/PasswordFieldRecheck.hpp"
#include "input/session/PasswordFocusWatcher.hpp"

#include "PrivateBus.hpp"
#include "QtWait.hpp"
#include "TestApplication.hpp"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Answer = PasswordFieldRecheck::Answer;

const char* const kFieldPath = "/org/a11y/atspi/accessible/7";

/// An application's accessible object that answers GetState from a queue of replies; an empty
/// entry leaves that call unanswered, as a hung application would.
class MockAccessible : public QDBusVirtualObject {
 public:
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String("org.a11y.atspi.Accessible")) return false;
    if (message.member() == QLatin1String("GetRole")) {
      if (role) connection.send(message.createReply(QVariant::fromValue(*role)));
      return true;
    }
    if (message.member() != QLatin1String("GetState")) return false;
    ++calls;
    const std::optional<bool> focused = replies.empty() ? std::nullopt : replies.front();
    if (!replies.empty()) replies.pop_front();
    if (focused) {
      const uint word0 = (*focused ? 1U << ATSPI_STATE_FOCUSED : 0U) | 1U << ATSPI_STATE_EDITABLE;
      connection.send(message.createReply(QVariant::fromValue(QList<uint>{word0, 0U})));
    }
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

  std::deque<std::optional<bool>> replies;
  int calls = 0;
  std::optional<uint> role = ATSPI_ROLE_PASSWORD_TEXT;  // none: the role question goes unanswered
};

class PasswordFieldRecheckTest : public testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    app = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("mock-app")));
    ASSERT_TRUE(app->isConnected());
    ASSERT_TRUE(app->registerVirtualObject(QString::fromLatin1(kFieldPath), &field));
    appName = app->baseService().toStdString();
    // The watcher's side talks through libdbus, dispatched by GLib as libatspi's own connection is.
    DBusError error;
    dbus_error_init(&error);
    a11y = dbus_connection_open_private(bus.address().c_str(), &error);
    ASSERT_NE(a11y, nullptr) << error.message;
    ASSERT_TRUE(dbus_bus_register(a11y, &error)) << error.message;
    dbus_connection_set_exit_on_disconnect(a11y, false);
    atspi_dbus_connection_setup_with_g_main(a11y, nullptr);
  }

  void TearDown() override {
    if (a11y != nullptr) {
      dbus_connection_close(a11y);
      dbus_connection_unref(a11y);
    }
    if (app) {
      app.reset();
      QDBusConnection::disconnectFromBus(QStringLiteral("mock-app"));
    }
  }

  PrivateBus bus;
  MockAccessible field;
  std::unique_ptr<QDBusConnection> app;
  std::string appName;
  DBusConnection* a11y = nullptr;
};

TEST_F(PasswordFieldRecheckTest, AnswersComeLaterAndNeverBlock) {
  struct Row {
    const char* what;
    bool ownApp;
    std::optional<bool> reply;
    Answer expected;
  };
  const Row rows[] = {
      {"still focused", true, true, Answer::Focused},
      {"focus moved on", true, false, Answer::NotFocused},
      {"hung application", true, std::nullopt, Answer::NoAnswer},
      {"application gone", false, true, Answer::Gone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    field.replies = {row.reply};
    PasswordFieldRecheck recheck(a11y, row.ownApp ? appName : ":1.9999", kFieldPath);
    std::vector<Answer> answers;
    recheck.ask(200, [&](Answer a) { answers.push_back(a); });
    // Nothing is answered inside ask(): the question waits for the event loop.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(recheck.pending());
    recheck.ask(200, [&](Answer a) { answers.push_back(a); });  // ignored while pending
    ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<Answer>{row.expected});
    EXPECT_FALSE(recheck.pending());
  }
}

TEST_F(PasswordFieldRecheckTest, TheRoleOfAFocusedObjectIsAskedWithoutWaiting) {
  struct Row {
    const char* what;
    bool ownApp;
    std::optional<uint> role;
    std::optional<uint32_t> expected;
  };
  const Row rows[] = {
      {"password field", true, ATSPI_ROLE_PASSWORD_TEXT, ATSPI_ROLE_PASSWORD_TEXT},
      {"plain entry", true, ATSPI_ROLE_ENTRY, ATSPI_ROLE_ENTRY},
      {"hung application", true, std::nullopt, std::nullopt},
      {"application gone", false, ATSPI_ROLE_PASSWORD_TEXT, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    field.role = row.role;
    PasswordFieldRecheck candidate(a11y, row.ownApp ? appName : ":1.9999", kFieldPath);
    std::vector<std::optional<uint32_t>> roles;
    candidate.askRole(200, [&](std::optional<uint32_t> role) { roles.push_back(role); });
    EXPECT_TRUE(roles.empty());
    ASSERT_TRUE(waitFor([&] { return !roles.empty(); }));
    EXPECT_EQ(roles, std::vector<std::optional<uint32_t>>{row.expected});
  }
}

TEST_F(PasswordFieldRecheckTest, HungApplicationLeavesTheFieldFocused) {
  std::vector<bool> reports;
  PasswordFocusWatcher watcher(
      QDBusConnection(QStringLiteral("no-session-bus")), [&](bool focused) { reports.push_back(focused); },
      200);
  watcher.remember(std::make_unique<PasswordFieldRecheck>(a11y, appName, kFieldPath));
  ASSERT_EQ(reports, std::vector<bool>{true});

  // The first question goes unanswered. A second one is only asked once the first has timed out
  // and only for a field still remembered, so its arrival shows the field was kept.
  field.replies = {std::nullopt, true, false};
  ASSERT_TRUE(waitFor([&] {
    watcher.check();
    return field.calls == 2;
  }));
  EXPECT_EQ(reports, std::vector<bool>{true});
  ASSERT_TRUE(waitFor([&] {
    watcher.check();
    return reports.size() == 2;
  }));
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(field.calls, 3);
}

}  // namespace
