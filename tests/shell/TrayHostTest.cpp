// The tray icon on a real X server and a private session bus: nothing is made while no host
// exists, a status notifier host that appears later gets exactly one item, an XEmbed tray that
// starts later is found from its announcement, without polling, and one takes the icon over when
// the session bus goes away.
#include "BusService.hpp"
#include "PrivateBus.hpp"
#include "XvfbServer.hpp"
#include "shell/StatusItem.hpp"
#include "shell/TrayHostWatcher.hpp"
#include "shell/dbus/SessionBusLoss.hpp"
#include "shell/x11/XEmbedTray.hpp"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace plinkhaven {
namespace {

TEST(TrayHost, ItemWaitsForAHostThatAppearsLater) {
  XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not be started";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty()) << "dbus-daemon could not be started";
  ::setenv("DISPLAY", xvfb.display().c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char name[] = "shell_tray_tests";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  TrayHostWatcher host(QDBusConnection::sessionBus(), xembedTrayPresent);
  QMenu menu;
  StatusItem item(host, menu);
  item.setWanted(true);
  EXPECT_FALSE(QTest::qWaitFor([&] { return item.exists(); }, 1000)) << "no host, no icon";

  BusService<FakeStatusNotifierWatcher> watcher(bus.address(), "org.kde.StatusNotifierWatcher",
                                                "/StatusNotifierWatcher");
  ASSERT_TRUE(watcher.ok());
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.object()->registrations.load() > 0; }, 2000))
      << "the item registered with the host within 2 s";
  EXPECT_TRUE(item.exists());
  QTest::qWait(300);
  EXPECT_EQ(watcher.object()->registrations.load(), 1);
}

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return value;
}

/// Takes the first screen's tray selection and announces it as a tray manager does.
void startXEmbedTray(xcb_connection_t* connection) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t tray = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, tray, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const xcb_atom_t selection = atom(connection, "_NET_SYSTEM_TRAY_S0");
  xcb_set_selection_owner(connection, tray, selection, XCB_CURRENT_TIME);
  xcb_client_message_event_t manager{};
  manager.response_type = XCB_CLIENT_MESSAGE;
  manager.format = 32;
  manager.window = screen->root;
  manager.type = atom(connection, "MANAGER");
  manager.data.data32[0] = XCB_CURRENT_TIME;
  manager.data.data32[1] = selection;
  manager.data.data32[2] = tray;
  xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&manager));
  xcb_flush(connection);
}

TEST(TrayHost, AnXEmbedTrayThatStartsLaterIsFoundFromItsAnnouncement) {
  XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not be started";
  ::setenv("DISPLAY", xvfb.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char name[] = "shell_tray_tests";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  int checks = 0;
  TrayHostWatcher host(QDBusConnection(QStringLiteral("no bus")), [&checks] {
    ++checks;
    return xembedTrayPresent();
  });
  XEmbedTrayAnnouncements announcements;
  QObject::connect(&announcements, &XEmbedTrayAnnouncements::announced, &host, &TrayHostWatcher::checkXEmbed);
  QTest::qWait(300);
  EXPECT_FALSE(host.available()) << "no tray yet";
  EXPECT_EQ(checks, 1) << "checked once at start, then only on announcements";

  xcb_connection_t* tray = xcb_connect(xvfb.display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(tray), 0);
  startXEmbedTray(tray);
  EXPECT_TRUE(QTest::qWaitFor([&] { return host.available(); }, 1500)) << "found from the MANAGER message";
  xcb_disconnect(tray);
}

TEST(TrayHost, AnXEmbedTrayTakesOverWhenTheSessionBusGoesAway) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "shell_tray_tests";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  for (const bool xembed : {true, false}) {
    SCOPED_TRACE(xembed ? "with an XEmbed tray" : "without one");
    auto bus = std::make_unique<PrivateBus>();
    ASSERT_FALSE(bus->address().empty());
    auto watcher = std::make_unique<BusService<FakeStatusNotifierWatcher>>(
        bus->address(), "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher");
    ASSERT_TRUE(watcher->ok());
    const QString connection = QStringLiteral("program-%1").arg(xembed);
    const QDBusConnection session =
        QDBusConnection::connectToBus(QString::fromStdString(bus->address()), connection);
    bool xembedTray = false;
    TrayHostWatcher host(session, [&xembedTray] { return xembedTray; });
    SessionBusLoss loss(session);
    QObject::connect(&loss, &SessionBusLoss::lost, &host, &TrayHostWatcher::busLost);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.kind() == TrayKind::StatusNotifier; }, 2000));
    int changes = 0;
    QObject::connect(&host, &TrayHost::changed, [&changes] { ++changes; });
    xembedTray = xembed;

    watcher.reset();
    bus.reset();  // ends its daemon
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 2000)) << "the host heard of the loss";
    EXPECT_EQ(host.kind(), xembed ? TrayKind::XEmbed : TrayKind::None);
    EXPECT_EQ(changes, 1);
    QDBusConnection::disconnectFromBus(connection);
  }
}

}  // namespace
}  // namespace plinkhaven
