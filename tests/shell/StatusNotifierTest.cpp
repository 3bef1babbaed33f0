// The shell's status-notifier item on a private session bus, driven as a host drives it: a fake
// watcher with a host registered, and the test calling the item as the host does. The offscreen
// platform has the primary 800 × 800 screen and a wide one to its right.
#include "BusService.hpp"
#include "PrivateBus.hpp"
#include "ShellHarness.hpp"
#include "shell/TrayHostWatcher.hpp"
#include "shell/dbus/TrayBusTypes.hpp"

#include <QAction>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QMenu>
#include <QScreen>

namespace plinkhaven {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

class StatusNotifierTest : public ShellHarness {
 protected:
  void SetUp() override {
    ShellHarness::SetUp();
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon could not be started";
    watcher = std::make_unique<BusService<FakeStatusNotifierWatcher>>(
        bus.address(), kWatcher, QStringLiteral("/StatusNotifierWatcher"));
    ASSERT_TRUE(watcher->ok());
    program = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("program"));
    host = QDBusConnection::connectToBus(QString::fromStdString(bus.address()), QStringLiteral("host"));
    ASSERT_TRUE(program.isConnected() && host.isConnected());
    registerTrayBusTypes();
    watcherHost = std::make_unique<TrayHostWatcher>(program, std::function<bool()>());
    statusHost = watcherHost.get();
    launch();
    ASSERT_TRUE(waitFor([&] { return !watcher->object()->items().isEmpty(); })) << "the item registered";
    item = watcher->object()->items().constFirst();
  }

  void TearDown() override {
    ShellHarness::TearDown();
    watcherHost.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    QDBusConnection::disconnectFromBus(QStringLiteral("host"));
  }

  /// Calls the program as the host does, without blocking the loop the program answers on.
  QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(item, path, interface, method);
    message.setArguments(arguments);
    const QDBusPendingCall pending = host.asyncCall(message);
    EXPECT_TRUE(waitFor([&] { return pending.isFinished(); })) << method.toStdString();
    return pending.reply();
  }

  QVariant property(const QString& name) {
    const QDBusMessage reply =
        call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {kItemInterface, name});
    return reply.arguments().isEmpty() ? QVariant()
                                       : reply.arguments().constFirst().value<QDBusVariant>().variant();
  }

  /// Activate(x, y), as a left click on the icon; the popover's frame and screen, if it opened.
  std::pair<QRect, QString> activateAt(int x, int y) {
    clock.advance(1.0);
    call(QStringLiteral("/StatusNotifierItem"), kItemInterface, QStringLiteral("Activate"), {x, y});
    QQuickView* popover = delegate->popover();
    if (popover == nullptr || !popover->isVisible()) return {};
    std::pair<QRect, QString> opened{popover->geometry(), popover->screen()->name()};
    delegate->toggleStatusPopover();
    return opened;
  }

  PrivateBus bus;
  std::unique_ptr<BusService<FakeStatusNotifierWatcher>> watcher;
  QDBusConnection program{QString()};
  QDBusConnection host{QString()};
  std::unique_ptr<TrayHostWatcher> watcherHost;
  QString item;
};

TEST_F(StatusNotifierTest, ActivatePlacesThePopoverAtThePointOnThatScreen) {
  EXPECT_TRUE(delegate->statusItem().exists());
  EXPECT_FALSE(property(QStringLiteral("IconPixmap")).value<QDBusArgument>().currentType() ==
               QDBusArgument::UnknownType);
  EXPECT_EQ(property(QStringLiteral("Menu")).value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));

  // Centred under the point, 4 px below it; kept 6 px inside the screen's edge.
  const auto onWide = activateAt(1700, 30);
  EXPECT_EQ(onWide.second, QStringLiteral("wide"));
  EXPECT_EQ(onWide.first.topLeft(), QPoint(1537, 35));
  const auto atWideEdge = activateAt(2715, 10);
  EXPECT_EQ(atWideEdge.second, QStringLiteral("wide"));
  EXPECT_EQ(atWideEdge.first.topLeft(), QPoint(2386, 15));
  // In the lower half of the primary screen the popover opens above the point.
  const auto onPrimary = activateAt(400, 790);
  EXPECT_EQ(onPrimary.second, QStringLiteral("primary"));
  EXPECT_EQ(onPrimary.first.bottom() + 1, 790 - 4) << onPrimary.first.y();
  EXPECT_EQ(onPrimary.first.x(), 400 - 163);
}

TEST_F(StatusNotifierTest, ContextMenuShowsTheTrayMenuAtThePoint) {
  QMenu& menu = delegate->menu();
  ASSERT_FALSE(menu.isVisible());
  call(QStringLiteral("/StatusNotifierItem"), kItemInterface, QStringLiteral("ContextMenu"), {1200, 40});
  ASSERT_TRUE(waitFor([&] { return menu.isVisible(); })) << "the menu opened";
  EXPECT_EQ(menu.geometry().topLeft(), QPoint(1200, 40));
  EXPECT_EQ(menu.screen()->name(), QStringLiteral("wide"));
  menu.hide();
  // The middle button, for hosts that draw no menu.
  call(QStringLiteral("/StatusNotifierItem"), kItemInterface, QStringLiteral("SecondaryActivate"), {300, 20});
  ASSERT_TRUE(waitFor([&] { return menu.isVisible(); }));
  EXPECT_EQ(menu.geometry().topLeft(), QPoint(300, 20));
  menu.hide();
}

TEST_F(StatusNotifierTest, TheExportedMenuListsTheTrayMenuAndRunsItsItems) {
  const QDBusMessage reply =
      call(QStringLiteral("/MenuBar"), kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  ASSERT_EQ(reply.arguments().size(), 2);
  MenuLayout layout;
  reply.arguments().at(1).value<QDBusArgument>() >> layout;
  const QList<QAction*> actions = delegate->menu().actions();
  ASSERT_EQ(layout.children.size(), actions.size());
  int about = 0;
  for (qsizetype i = 0; i < actions.size(); ++i) {
    const MenuLayout& child = layout.children[i];
    SCOPED_TRACE(actions[i]->text().toStdString());
    if (actions[i]->isSeparator()) {
      EXPECT_EQ(child.properties.value(QStringLiteral("type")).toString(), QStringLiteral("separator"));
      continue;
    }
    EXPECT_EQ(child.properties.value(QStringLiteral("label")).toString(), actions[i]->text());
    EXPECT_EQ(child.properties.value(QStringLiteral("enabled")).toBool(), actions[i]->isEnabled());
    if (actions[i]->text().startsWith(QStringLiteral("About"))) about = child.id;
  }
  ASSERT_NE(about, 0) << "the menu has its About item";

  // A click in the host's menu runs the item: About opens the settings window.
  ASSERT_FALSE(shown(delegate->settingsWindow()));
  call(QStringLiteral("/MenuBar"), kMenuInterface, QStringLiteral("Event"),
       {about, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  EXPECT_TRUE(waitFor([&] { return shown(delegate->settingsWindow()); }));
  EXPECT_EQ(state->selectedTab(), "About");
}

TEST_F(StatusNotifierTest, ARestartedHostHearsOfTheItemAgain) {
  watcher.reset();
  ASSERT_TRUE(waitFor([&] { return !host.interface()->isServiceRegistered(kWatcher).value(); }));
  watcher = std::make_unique<BusService<FakeStatusNotifierWatcher>>(bus.address(), kWatcher,
                                                                    QStringLiteral("/StatusNotifierWatcher"));
  ASSERT_TRUE(watcher->ok());
  ASSERT_TRUE(waitFor([&] { return watcher->object()->registrations.load() > 0; })) << "registered again";
  EXPECT_EQ(watcher->object()->items(), QStringList{item});
  EXPECT_EQ(delegate->statusItem().made(), 1) << "the same item, not a new one";
}

}  // namespace
}  // namespace plinkhaven
