// The visualizer panel under a real window manager (openbox on Xvfb): unmanaged, never focused,
// clicks pass through it to the window below, and it stays above that window when the window is
// raised and activated again; and the compositor is followed while the program runs.
#include "AppStateRig.hpp"
#include "ChildProcess.hpp"
#include "TempDir.hpp"
#include "XvfbServer.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "shell/overlays/QuickPanel.hpp"
#include "shell/x11/XSelection.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace plinkhaven {

namespace {

class Target final : public QRasterWindow {
 public:
  int presses = 0;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(0, 0), size()), Qt::red); }
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class PressCounter final : public QObject {
 public:
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) ++presses;
    return false;
  }
};

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
  return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const auto reply = owned(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::string(name).size()), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

/// The window the root's `property` names (_NET_ACTIVE_WINDOW, _NET_SUPPORTING_WM_CHECK), or 0.
xcb_window_t rootWindowProperty(xcb_connection_t* connection, const char* property) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto reply = owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom(connection, property), XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

/// Qt's application on `xvfb`'s display, through the xcb platform.
std::unique_ptr<QGuiApplication> x11Application(const XvfbServer& xvfb) {
  ::setenv("DISPLAY", xvfb.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static char name[] = "overlay_x11_tests";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

xcb_window_t inputFocus(xcb_connection_t* connection) {
  const auto reply = owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return reply ? reply->focus : 0;
}

TEST(OverlayX11, VisualizerLetsClicksThroughTakesNoFocusAndStaysAbove) {
  XvfbServer xvfb("1280x800x24");
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  TempDir home;
  const std::string h = home.path().string();
  ChildProcess wm({"openbox"}, {"DISPLAY=" + xvfb.display(), "HOME=" + h, "XDG_CONFIG_HOME=" + h,
                                "XDG_CACHE_HOME=" + h, "XDG_DATA_HOME=" + h});
  if (wm.pid() <= 0) GTEST_SKIP() << "openbox could not be started";
  const std::unique_ptr<QGuiApplication> application = x11Application(xvfb);
  QGuiApplication& app = *application;
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* connection = x11->connection();
  if (!QTest::qWaitFor([&] { return rootWindowProperty(connection, "_NET_SUPPORTING_WM_CHECK") != 0; },
                       10000)) {
    GTEST_SKIP() << "openbox did not take the display";
  }

  Target target;
  target.setGeometry(100, 100, 900, 500);
  // A window mapped while openbox still starts up may be dropped with its startup's events: ask again.
  bool exposed = false;
  for (int attempt = 0; attempt < 10 && !exposed; ++attempt) {
    target.hide();
    target.show();
    exposed = QTest::qWaitForWindowExposed(&target, 1000);
  }
  ASSERT_TRUE(exposed) << "openbox maps the target";
  // As a task bar would: openbox keeps new windows of a program from taking the focus by themselves.
  const std::string targetId = std::to_string(target.winId());
  ASSERT_TRUE(xvfb.xdotool({"windowactivate", targetId}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return rootWindowProperty(connection, "_NET_ACTIVE_WINDOW") ==
               static_cast<xcb_window_t>(target.winId());
      },
      5000))
      << "openbox activates the target: active " << rootWindowProperty(connection, "_NET_ACTIVE_WINDOW")
      << ", target " << target.winId() << ", focus " << inputFocus(connection);

  AppStateRig rig;
  rig.folder = home.path();
  rig.resources = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
                  "share" / "plinkhaven" / "Original";
  rig.start(false);
  overlays::QuickPanels panels(*rig.state, true, compositorRunning);
  std::unique_ptr<overlays::VisualizerPanel> panel = panels.makeVisualizer();
  ASSERT_NE(panel, nullptr);
  auto& view = static_cast<overlays::QuickPanel&>(*panel).view();
  PressCounter panelPresses;
  view.installEventFilter(&panelPresses);
  panel->setFrame({300, 250, 428, 199}, overlays::Arrival::None);
  panel->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QTest::qWait(200);

  const auto attributes = owned(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(view.winId())), nullptr));
  ASSERT_TRUE(attributes);
  EXPECT_EQ(attributes->override_redirect, 1) << "unmanaged: no frame, no task bar entry, every workspace";
  const xcb_window_t active = rootWindowProperty(connection, "_NET_ACTIVE_WINDOW");
  const xcb_window_t focus = inputFocus(connection);
  EXPECT_EQ(active, static_cast<xcb_window_t>(target.winId()));

  ASSERT_TRUE(xvfb.xdotool({"mousemove", "500", "350", "click", "1"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return target.presses == 1; }, 3000)) << "the click went through";
  EXPECT_EQ(panelPresses.presses, 0);
  EXPECT_EQ(rootWindowProperty(connection, "_NET_ACTIVE_WINDOW"), active);
  EXPECT_EQ(inputFocus(connection), focus);

  target.raise();
  ASSERT_TRUE(xvfb.xdotool({"windowactivate", targetId}));
  QTest::qWait(300);
  const QImage grab = app.primaryScreen()->grabWindow(0, 300, 250, 428, 199).toImage();
  ASSERT_FALSE(grab.isNull());
  // No compositor on Xvfb: the panel draws its opaque backing, so no red shows through its middle.
  EXPECT_NE(grab.pixelColor(214, 100), QColor(Qt::red)) << "the panel still draws above the raised window";
  EXPECT_NE(grab.pixelColor(20, 100), QColor(Qt::red));
  panel.reset();
  rig.state.reset();
}

TEST(OverlayX11, FollowsACompositorThatStartsAndStopsWhileItRuns) {
  XvfbServer xvfb("640x480x24");
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  const std::unique_ptr<QGuiApplication> application = x11Application(xvfb);
  TempDir home;
  AppStateRig rig;
  rig.folder = home.path();
  rig.start(false);
  const std::unique_ptr<OverlayController> overlays = makeOverlayController(*rig.state);
  EXPECT_FALSE(rig.state->compositing());

  // A compositor of our own: another client owns the selection while its window lives.
  xcb_connection_t* other = xcb_connect(xvfb.display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  const xcb_atom_t selection = atom(other, "_NET_WM_CM_S0");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  const auto start = [&] {
    const xcb_window_t owner = xcb_generate_id(other);
    xcb_create_window(other, 0, owner, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      0, nullptr);
    xcb_set_selection_owner(other, owner, selection, XCB_CURRENT_TIME);
    xcb_flush(other);
    return owner;
  };
  const auto compositing = [&](bool expected) {
    return QTest::qWaitFor([&] { return rig.state->compositing() == expected; }, 5000);
  };
  xcb_window_t owner = start();
  EXPECT_TRUE(compositing(true)) << "started";
  xcb_destroy_window(other, owner);
  xcb_flush(other);
  EXPECT_TRUE(compositing(false)) << "its window went";
  owner = start();
  EXPECT_TRUE(compositing(true)) << "started again";
  xcb_disconnect(other);
  EXPECT_TRUE(compositing(false)) << "its connection closed";
  rig.state.reset();
}

}  // namespace

}  // namespace plinkhaven
