// The overlay controller on its real windows, screens and cursor, on the offscreen platform with
// two screens: the panel lands where the placement rules say, on the screen under the mouse.
#include "AppStateHarness.hpp"
#include "TestPaths.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "shell/overlays/QtScreens.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace plinkhaven {

namespace {

class OverlayWindows : public AppStateHarness {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" + QByteArray::fromStdString(testPath(PLINKHAVEN_TWO_SCREENS)));
    ensureApplication<QGuiApplication>();
  }

  void SetUp() override {
    AppStateHarness::SetUp();
    resources = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "share" /
                "plinkhaven" / "Original";
    start(false);
    overlays = makeOverlayController(*state, {.panels = true, .composited = [] { return true; }});
  }

  void TearDown() override {
    overlays.reset();
    AppStateHarness::TearDown();
  }

  void key(uint16_t code, bool down) {
    state->handle(KeyEvent{code, down, 0, false});
    overlays->event(code, down);
  }

  static QQuickView* panel(const QString& name = QStringLiteral("plinkhaven.visualizer")) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->objectName() == name) return qobject_cast<QQuickView*>(window);
    }
    return nullptr;
  }

  std::unique_ptr<OverlayController> overlays;
};

TEST_F(OverlayWindows, PanelLandsWherePlacementSaysOnTheScreenUnderTheMouse) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  state->updateSettings([](AppSettings& s) {
    s.showVisualizer = true;
    s.pin = "bottom-right";
  });
  QCursor::setPos(2500, 400);
  key(0, true);
  QQuickView* window = panel();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));

  overlays::PlacementInput in{.base = {428, 199},
                              .scale = 1,
                              .gap = 10,
                              .pin = "bottom-right",
                              .anchor = "bottom-right",
                              .mouse = {2500, 400},
                              .screens = overlays::QtScreens().screens(),
                              .primary = overlays::QtScreens().primary()};
  const auto expected = overlays::place(in);
  ASSERT_TRUE(expected);
  EXPECT_EQ(expected->frame, (overlays::RectD{2760, 589, 428, 199}));
  EXPECT_EQ(window->geometry(), QRect(2760, 589, 428, 199));
  EXPECT_EQ(overlays->fixtureSnapshot()["frame"], "{{2760, 589}, {428, 199}}");
  EXPECT_EQ(overlays->fixtureSnapshot()["ignoresMouseEvents"], true);

  // At scale 2 on the right screen the keyboard is fitted to its 1256-wide area: whole pixels shown,
  // the exact frame kept.
  state->updateSettings([](AppSettings& s) { s.scale = 2; });
  overlays->update();
  EXPECT_EQ(window->geometry().width(), 856);
  QCursor::setPos(100, 100);
  key(1, true);
  EXPECT_EQ(window->geometry(), QRect(1920 - 12 - 856, 1080 - 12 - 398, 856, 398));
  EXPECT_EQ(window->rootObject()->property("presentationScale").toDouble(), 2.0);
  key(0, false);
  key(1, false);
}

TEST_F(OverlayWindows, DismissHidesThePanelAfterTheTimeoutAndResetHidesAtOnce) {
  state->updateSettings([](AppSettings& s) {
    s.showVisualizer = true;
    s.timeout = 0.05;
  });
  key(0, true);
  key(0, false);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([] { return !panel()->isVisible(); }, 5000));
  EXPECT_TRUE(state->activity().recent().empty());
  key(1, true);
  EXPECT_TRUE(panel()->isVisible());
  overlays->resetActivity();
  EXPECT_FALSE(panel()->isVisible());
  key(1, false);
}

TEST_F(OverlayWindows, BezelLiesAlongTheMainScreensBottomWhereverTheVisualizerIs) {
  state->updateSettings([](AppSettings& s) {
    s.showVisualizer = true;
    s.showBezel = true;
    s.bezelHeight = 90;
    s.pin = "bottom-right";
  });
  QCursor::setPos(2500, 400);
  key(0, true);
  ASSERT_NE(panel(), nullptr);
  EXPECT_GE(panel()->geometry().x(), 1920);  // on the right screen, under the mouse
  QQuickView* bezel = panel(QStringLiteral("plinkhaven.bezel"));
  ASSERT_NE(bezel, nullptr);
  EXPECT_TRUE(bezel->isVisible());
  EXPECT_EQ(bezel->geometry(), QRect(0, 1080 - 90, 1920, 90));
  EXPECT_TRUE(bezel->flags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(bezel->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(bezel->errors().isEmpty());
  EXPECT_EQ(bezel->rootObject()->property("held").value<QList<int>>(), QList<int>{0});
  EXPECT_EQ(bezel->rootObject()->property("blend").toDouble(), state->settings().bezelBlend);
  key(0, false);
  overlays->resetActivity();
  EXPECT_FALSE(bezel->isVisible());
}

TEST_F(OverlayWindows, TheCompositorStoppingHidesTheBezelAndGivesTheVisualizerItsBacking) {
  bool composited = true;
  overlays = makeOverlayController(*state, {.panels = true, .composited = [&] { return composited; }});
  state->updateSettings([](AppSettings& s) {
    s.showVisualizer = true;
    s.showBezel = true;
    s.timeout = 60;
  });
  key(0, true);
  QQuickView* visualizer = panel();
  QQuickView* bezel = panel(QStringLiteral("plinkhaven.bezel"));
  ASSERT_NE(visualizer, nullptr);
  ASSERT_NE(bezel, nullptr);
  ASSERT_TRUE(bezel->isVisible());
  EXPECT_FALSE(visualizer->rootObject()->property("opaqueBacking").toBool());
  EXPECT_TRUE(visualizer->mask().isEmpty());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    composited = false;
    state->setCompositing(false);
    EXPECT_FALSE(bezel->isVisible()) << "an opaque black bar otherwise";
    EXPECT_TRUE(visualizer->isVisible());
    EXPECT_TRUE(visualizer->rootObject()->property("opaqueBacking").toBool());
    EXPECT_FALSE(visualizer->mask().isEmpty()) << "square black corners otherwise";
    key(1, true);
    EXPECT_FALSE(bezel->isVisible()) << "a key brings no bezel back without a compositor";
    EXPECT_EQ(overlays->fixtureSnapshot()["bezelVisible"], false);

    composited = true;
    state->setCompositing(true);
    EXPECT_FALSE(visualizer->rootObject()->property("opaqueBacking").toBool());
    EXPECT_TRUE(visualizer->mask().isEmpty());
    key(2, true);
    EXPECT_TRUE(bezel->isVisible());
    for (uint16_t code : {0, 1, 2}) key(code, false);
    key(0, true);
  }
  key(0, false);
}

TEST_F(OverlayWindows, WithoutACompositorTheVisualizerShowsButNoBezel) {
  overlays = makeOverlayController(*state, {.panels = true, .composited = [] { return false; }});
  state->updateSettings([](AppSettings& s) {
    s.showVisualizer = true;
    s.showBezel = true;
  });
  key(0, true);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_EQ(panel(QStringLiteral("plinkhaven.bezel")), nullptr);
  EXPECT_EQ(overlays->fixtureSnapshot()["bezelVisible"], false);
  key(0, false);
}

}  // namespace

}  // namespace plinkhaven
