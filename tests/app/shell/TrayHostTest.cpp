// The tray icon on a real X server and a private session bus: nothing is made while no host
// exists, and a status notifier host that appears later gets exactly one item.
#include "BusService.hpp"
#include "PrivateBus.hpp"
#include "XvfbServer.hpp"
#include "app/StatusItem.hpp"
#include "app/TrayHostWatcher.hpp"
#include "app/x11/XEmbedTray.hpp"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace plinkhaven
