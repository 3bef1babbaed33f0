// The notch tab under a real window manager (openbox on Xvfb): hovering opens it and its buttons
// work while another window keeps the focus, and it steps aside for another program's full-screen
// window within one tick, but not for a window 3 px short of the screen or for one of our own; a
// top bar that starts later moves it down.
#include "AppStateRig.hpp"
#include "ChildProcess.hpp"
#include "TempDir.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"
#include "app/QtOneShotTimer.hpp"
#include "shell/overlays/NotchOverlay.hpp"
#include "shell/overlays/QtScreens.hpp"
#include "shell/overlays/QuickPanel.hpp"
#include "shell/x11/X11FrontWindows.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace plinkhaven {

namespace {

class Target final : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(0, 0), size()), Qt::red); }
};

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
  return {reply, &std::free};
}

xcb_window_t rootWindowProperty(xcb_connection_t* connection, const char* property) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto atom = owned(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::string(property).size()), property),
      nullptr));
  if (!atom) return 0;
  const auto reply = owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

/// Panels of one QML engine for the tab, as the controller makes them.
struct Panels final : overlays::NotchPanelFactory {
  explicit Panels(overlays::QuickPanels& panels) : panels(panels) {}
  std::unique_ptr<overlays::Panel> makeNotch(overlays::NotchCallbacks callbacks) override {
    auto panel = panels.makeNotch(std::move(callbacks));
    made = static_cast<overlays::QuickPanel*>(panel.get());
    return panel;
  }
  overlays::QuickPanels& panels;
  overlays::QuickPanel* made = nullptr;
};

class NotchX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    const std::string h = home.path().string();
    wmEnv = {"DISPLAY=" + xvfb.display(), "HOME=" + h, "XDG_CONFIG_HOME=" + h, "XDG_CACHE_HOME=" + h,
             "XDG_DATA_HOME=" + h};
    wm = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, wmEnv);
    if (wm->pid() <= 0) GTEST_SKIP() << "openbox could not be started";
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "notch_x11_tests";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
    connection = app->nativeInterface<QNativeInterface::QX11Application>()->connection();
    if (!QTest::qWaitFor([&] { return rootWindowProperty(connection, "_NET_SUPPORTING_WM_CHECK") != 0; },
                         10000)) {
      GTEST_SKIP() << "openbox did not take the display";
    }
    rig.folder = home.path();
    rig.resources = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
                    "share" / "plinkhaven" / "Original";
    rig.start(false);
    quick = std::make_unique<overlays::QuickPanels>(*rig.state, true, [] { return false; });
    auto panels = std::make_unique<Panels>(*quick);
    made = panels.get();
    notch = std::make_unique<overlays::NotchOverlay>(overlays::NotchParts{
        .panels = std::move(panels),
        .screens = std::make_unique<overlays::QtScreens>(),
        .front = std::make_unique<X11FrontWindows>(),
        .tick = std::make_unique<QtOneShotTimer>(),
        .ourPid = ::getpid(),
    });
  }

  void TearDown() override {
    notch.reset();
    quick.reset();
    rig.state.reset();
    app.reset();
  }

  /// Shows `window` and lets openbox make it the active one, as a click on a task bar would.
  bool activate(QWindow& window) {
    bool exposed = false;
    // A window mapped while openbox still starts up may be dropped: ask again.
    for (int attempt = 0; attempt < 10 && !exposed; ++attempt) {
      window.hide();
      window.show();
      exposed = QTest::qWaitForWindowExposed(&window, 1000);
    }
    if (!exposed) return false;
    return activate(static_cast<xcb_window_t>(window.winId()));
  }
  bool activate(xcb_window_t window) {
    if (!xvfb.xdotool({"windowactivate", std::to_string(window)})) return false;
    return QTest::qWaitFor([&] { return rootWindowProperty(connection, "_NET_ACTIVE_WINDOW") == window; },
                           5000);
  }

  /// Starts the front-window helper with `args` and activates its window; none when it never
  /// became the active window.
  std::unique_ptr<ChildProcess> frontWindow(const std::vector<std::string>& args) {
    std::vector<std::string> argv{testPath(PLINKHAVEN_FRONT_WINDOW)};
    argv.insert(argv.end(), args.begin(), args.end());
    auto child = std::make_unique<ChildProcess>(argv, std::vector<std::string>{"QT_QPA_PLATFORM=xcb"});
    const std::string pid = std::to_string(child->pid());
    const xcb_window_t before = rootWindowProperty(connection, "_NET_ACTIVE_WINDOW");
    const bool active = QTest::qWaitFor(
        [&] {
          xvfb.xdotool({"search", "--onlyvisible", "--pid", pid, "windowactivate"});
          const xcb_window_t now = rootWindowProperty(connection, "_NET_ACTIVE_WINDOW");
          return now != 0 && now != before;
        },
        10000);
    return active ? std::move(child) : nullptr;
  }

  XvfbServer xvfb{"1280x800x24"};
  TempDir home;
  std::vector<std::string> wmEnv;
  std::unique_ptr<ChildProcess> wm;
  std::unique_ptr<QGuiApplication> app;
  xcb_connection_t* connection = nullptr;
  AppStateRig rig;
  std::unique_ptr<overlays::QuickPanels> quick;
  Panels* made = nullptr;
  std::unique_ptr<overlays::NotchOverlay> notch;
};

TEST_F(NotchX11, HoverOpensItAndItsButtonWorksWhileAnotherWindowKeepsTheFocus) {
  Target target;
  target.setGeometry(100, 200, 900, 500);
  ASSERT_TRUE(activate(target)) << "openbox activates the target";
  const xcb_window_t active = rootWindowProperty(connection, "_NET_ACTIVE_WINDOW");

  rig.state->updateSettings([](AppSettings& s) {
    s.showNotch = true;
    s.enabled = true;
  });
  notch->update(rig.state->settings());
  ASSERT_NE(made->made, nullptr);
  QQuickView& view = made->made->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.geometry(), QRect(440, 0, 400, 32)) << "centred at the top of a screen without a top bar";

  ASSERT_TRUE(xvfb.xdotool({"mousemove", "640", "16"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.geometry() == QRect(440, 0, 400, 222); }, 3000))
      << "hovering opens it downwards: " << view.geometry().height();

  // The power button sits at the strip's right, before the chevron.
  ASSERT_TRUE(xvfb.xdotool({"mousemove", "786", "16", "click", "1"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.state->settings().enabled; }, 3000))
      << "the click reached it";
  EXPECT_EQ(rootWindowProperty(connection, "_NET_ACTIVE_WINDOW"), active) << "the target kept the focus";
}

TEST_F(NotchX11, StepsAsideForAnotherProgramsFullScreenWindowOnly) {
  rig.state->updateSettings([](AppSettings& s) {
    s.showNotch = true;
    s.hideNotchFullscreen = true;
  });
  notch->update(rig.state->settings());
  ASSERT_NE(made->made, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&made->made->view()));

  {
    auto smaller = frontWindow({"0", "0", "1277", "800"});
    ASSERT_NE(smaller, nullptr);
    QTest::qWait(static_cast<int>(overlays::kNotchTickSeconds * 1000) + 500);
    EXPECT_FALSE(notch->fullscreen());
    EXPECT_TRUE(notch->visible()) << "3 px short of the screen is not full screen";
  }
  {
    Target ours;
    ours.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours));
    ASSERT_TRUE(activate(static_cast<xcb_window_t>(ours.winId())));
    QTest::qWait(static_cast<int>(overlays::kNotchTickSeconds * 1000) + 500);
    EXPECT_FALSE(notch->fullscreen());
    EXPECT_TRUE(notch->visible()) << "our own full-screen window";
  }
  auto player = frontWindow({"full"});
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !notch->visible(); },
                              static_cast<int>(overlays::kNotchTickSeconds * 1000) + 500))
      << "gone within one tick";
  EXPECT_TRUE(notch->fullscreen());
  player.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return notch->visible(); },
                              static_cast<int>(overlays::kNotchTickSeconds * 1000) + 1500))
      << "back once the player is gone";
}

TEST_F(NotchX11, MovesBelowATopBarThatStartsLater) {
  rig.state->updateSettings([](AppSettings& s) { s.showNotch = true; });
  notch->update(rig.state->settings());
  ASSERT_NE(made->made, nullptr);
  QQuickView& view = made->made->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_EQ(view.geometry(), QRect(440, 0, 400, 32));

  // A desktop panel on another connection: a dock along the top that reserves 27 px.
  xcb_connection_t* panel = xcb_connect(xvfb.display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(panel), 0);
  const auto atomOf = [&](const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        panel, xcb_intern_atom(panel, 0, static_cast<uint16_t>(std::string(name).size()), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  };
  const xcb_window_t bar = xcb_generate_id(panel);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(panel)).data;
  xcb_create_window(panel, XCB_COPY_FROM_PARENT, bar, screen->root, 0, 0, 1280, 27, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const xcb_atom_t dock = atomOf("_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(panel, XCB_PROP_MODE_REPLACE, bar, atomOf("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                      &dock);
  const uint32_t strut[12] = {0, 0, 27, 0, 0, 0, 0, 0, 0, 1279, 0, 0};
  xcb_change_property(panel, XCB_PROP_MODE_REPLACE, bar, atomOf("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                      32, 12, strut);
  xcb_map_window(panel, bar);
  xcb_flush(panel);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.geometry() == QRect(440, 27, 400, 32); }, 5000))
      << "hangs from the bar: " << view.geometry().y();
  xcb_disconnect(panel);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.geometry() == QRect(440, 0, 400, 32); }, 5000))
      << "back at the top once the bar is gone: " << view.geometry().y();
}

}  // namespace

}  // namespace plinkhaven
