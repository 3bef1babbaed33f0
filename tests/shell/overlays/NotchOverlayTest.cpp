// The notch tab's share of the controller over fakes: when its window is made, where it hangs,
// when its tick runs, and when it steps aside for a full-screen window.
#include "shell/overlays/NotchOverlay.hpp"
#include "shell/overlays/OverlayController.hpp"

#include "common/FakeClock.hpp"
#include "common/ManualOneShotTimer.hpp"
#include "common/ManualQueue.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace plinkhaven::overlays {

namespace {

struct FakeNotchPanel final : Panel {
  void setFrame(const RectD& frame, Arrival) override { frame_ = frame; }
  void show() override {
    shown = true;
    ++raises;
  }
  void hide() override { shown = false; }
  bool onScreen() const override { return shown; }
  RectD frame() const override { return frame_; }
  bool ignoresMouse() const override { return false; }

  RectD frame_{0, 0, 400, 32};
  bool shown = false;
  int raises = 0;
};

struct Desk {
  int made = 0;
  FakeNotchPanel* panel = nullptr;
  NotchCallbacks callbacks;
  std::vector<ScreenArea> screens{{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
  double ratio = 1;
  std::optional<FrontWindows> front;
  int frontAsked = 0;
  std::function<void()> screensChanged;
};

struct Panels final : NotchPanelFactory {
  explicit Panels(Desk& d) : d(d) {}
  std::unique_ptr<Panel> makeNotch(NotchCallbacks callbacks) override {
    ++d.made;
    d.callbacks = std::move(callbacks);
    auto panel = std::make_unique<FakeNotchPanel>();
    d.panel = panel.get();
    return panel;
  }
  Desk& d;
};

struct Screens final : ScreenSource {
  explicit Screens(Desk& d) : d(d) {}
  std::vector<ScreenArea> screens() const override { return d.screens; }
  std::optional<size_t> primary() const override {
    return d.screens.empty() ? std::nullopt : std::optional<size_t>(0);
  }
  double pixelRatio(size_t) const override { return d.ratio; }
  void watch(std::function<void()> changed) override { d.screensChanged = std::move(changed); }
  Desk& d;
};

struct Front final : FrontWindowSource {
  explicit Front(Desk& d) : d(d) {}
  std::optional<FrontWindows> frontWindows() override {
    ++d.frontAsked;
    return d.front;
  }
  Desk& d;
};

constexpr int64_t kOurPid = 100;
constexpr int64_t kPlayerPid = 200;

class NotchOverlayTest : public ::testing::Test {
 protected:
  NotchOverlayTest() {
    auto timer = std::make_unique<ManualOneShotTimer>(queue);
    tick = timer.get();
    notch = std::make_unique<NotchOverlay>(NotchParts{
        .panels = std::make_unique<Panels>(desk),
        .screens = std::make_unique<Screens>(desk),
        .front = std::make_unique<Front>(desk),
        .tick = std::move(timer),
        .ourPid = kOurPid,
    });
    settings.showNotch = true;
    settings.hideNotchFullscreen = true;
  }

  /// The active window is another program's, covering `bounds` (device pixels).
  void playerCovers(RectD bounds) {
    desk.front =
        FrontWindows{.activePid = kPlayerPid,
                     .windows = {{.pid = kPlayerPid, .normal = true, .hidden = false, .bounds = bounds}}};
  }

  FakeClock clock{10.0};
  ManualQueue queue{clock};
  Desk desk;
  ManualOneShotTimer* tick = nullptr;
  std::unique_ptr<NotchOverlay> notch;
  AppSettings settings;
};

TEST_F(NotchOverlayTest, MadeByTheFirstUpdateWithItOnAndOnlyHiddenWhenTurnedOff) {
  settings.showNotch = false;
  notch->update(settings);
  EXPECT_EQ(desk.made, 0);
  EXPECT_FALSE(notch->visible());

  settings.showNotch = true;
  notch->update(settings);
  ASSERT_EQ(desk.made, 1);
  EXPECT_TRUE(notch->visible());
  EXPECT_EQ(desk.panel->frame(), (RectD{300, 0, 400, 32}));  // no top bar: the top edge, centred

  settings.showNotch = false;
  notch->update(settings);
  EXPECT_FALSE(notch->visible());
  settings.showNotch = true;
  notch->update(settings);
  EXPECT_EQ(desk.made, 1) << "the same window comes back";
  EXPECT_TRUE(notch->visible());
}

TEST_F(NotchOverlayTest, OpensDownwardsBelowTheTopBarOfTheFirstScreenWithOne) {
  desk.screens = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}, {{1000, 0, 1600, 900}, {1000, 27, 1600, 873}}};
  notch->update(settings);
  ASSERT_NE(desk.panel, nullptr);
  EXPECT_EQ(desk.panel->frame(), (RectD{1600, 27, 400, 32}));
  desk.callbacks.resize(true);
  EXPECT_EQ(desk.panel->frame(), (RectD{1600, 27, 400, 222}));
  desk.callbacks.resize(false);
  EXPECT_EQ(desk.panel->frame(), (RectD{1600, 27, 400, 32}));
  desk.screens.clear();
  desk.callbacks.resize(true);
  EXPECT_EQ(desk.panel->frame(), (RectD{1600, 27, 400, 32})) << "no screen: the frame stays";
}

TEST_F(NotchOverlayTest, FollowsItsScreenOpenOrClosedAsItWas) {
  struct Change {
    const char* name;
    std::vector<ScreenArea> screens;
    RectD closed;
  };
  const Change changes[] = {
      {"a top bar starts", {{{0, 0, 1000, 800}, {0, 27, 1000, 773}}}, {300, 27, 400, 32}},
      {"rescaled narrower", {{{0, 0, 800, 600}, {0, 27, 800, 573}}}, {200, 27, 400, 32}},
      {"a screen with a top bar comes first",
       {{{-1600, 0, 1600, 900}, {-1600, 30, 1600, 870}}, {{0, 0, 800, 600}, {0, 27, 800, 573}}},
       {-1000, 30, 400, 32}},
      {"it goes again", {{{0, 0, 800, 600}, {0, 27, 800, 573}}}, {200, 27, 400, 32}},
  };
  notch->update(settings);
  ASSERT_NE(desk.panel, nullptr);
  ASSERT_TRUE(desk.screensChanged);
  EXPECT_EQ(desk.panel->frame(), (RectD{300, 0, 400, 32}));
  for (const bool open : {false, true}) {
    desk.screens = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
    desk.callbacks.resize(open);
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (open ? ", open" : ", closed"));
      desk.screens = c.screens;
      desk.screensChanged();
      RectD expected = c.closed;
      if (open) expected.height = 222;
      EXPECT_EQ(desk.panel->frame(), expected);
    }
  }
}

TEST_F(NotchOverlayTest, TheTickRunsOnlyWhileTheTabIsOnAndRaisesItEachTime) {
  settings.showNotch = false;
  notch->update(settings);
  EXPECT_FALSE(tick->active()) << "off, nothing wakes";

  settings.showNotch = true;
  notch->update(settings);
  ASSERT_TRUE(tick->active());
  const int raises = desk.panel->raises;
  queue.advance(kNotchTickSeconds);
  EXPECT_EQ(desk.panel->raises, raises + 1);
  EXPECT_TRUE(tick->active()) << "it repeats";
  queue.advance(kNotchTickSeconds);
  EXPECT_EQ(desk.panel->raises, raises + 2);

  settings.showNotch = false;
  notch->update(settings);
  EXPECT_FALSE(tick->active());
  EXPECT_FALSE(notch->visible());
}

TEST_F(NotchOverlayTest, StepsAsideForAFullScreenWindowWithinOneTick) {
  notch->update(settings);
  ASSERT_TRUE(notch->visible());
  playerCovers({0, 0, 1000, 800});
  queue.advance(kNotchTickSeconds);
  EXPECT_FALSE(notch->visible());
  desk.front.reset();  // the player left
  queue.advance(kNotchTickSeconds);
  EXPECT_TRUE(notch->visible());

  settings.hideNotchFullscreen = false;
  notch->update(settings);
  playerCovers({0, 0, 1000, 800});
  const int asked = desk.frontAsked;
  queue.advance(kNotchTickSeconds);
  EXPECT_TRUE(notch->visible());
  EXPECT_EQ(desk.frontAsked, asked) << "the window manager is not asked when the answer cannot matter";
}

TEST_F(NotchOverlayTest, FullscreenComparesInLogicalPixelsOnTheTabsScreen) {
  struct Case {
    const char* name;
    ScreenArea screen;
    double ratio;
    RectD device;
    bool covers;
  };
  const Case cases[] = {
      {"ratio 1, exact", {{0, 0, 1000, 800}, {0, 0, 1000, 800}}, 1, {0, 0, 1000, 800}, true},
      {"ratio 2, device pixels", {{0, 0, 1000, 800}, {0, 0, 1000, 800}}, 2, {0, 0, 2000, 1600}, true},
      {"ratio 2, taken as logical", {{0, 0, 1000, 800}, {0, 0, 1000, 800}}, 2, {0, 0, 1000, 800}, false},
      {"second screen keeps its origin",
       {{1000, 0, 800, 600}, {1000, 0, 800, 600}},
       2,
       {1000, 0, 1600, 1200},
       true},
      {"3 px smaller", {{0, 0, 1000, 800}, {0, 0, 1000, 800}}, 1, {0, 0, 997, 800}, false},
  };
  notch->update(settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desk.screens = {c.screen};
    desk.ratio = c.ratio;
    playerCovers(c.device);
    EXPECT_EQ(notch->fullscreen(), c.covers);
  }
  playerCovers({0, 0, 1000, 800});
  desk.front->activePid = kOurPid;
  desk.front->windows[0].pid = kOurPid;
  desk.screens = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
  desk.ratio = 1;
  EXPECT_FALSE(notch->fullscreen()) << "our own full-screen window";
}

TEST_F(NotchOverlayTest, TheControllerAppliesTheSettingsToTheTabAndReportsIt) {
  struct NoPanels final : PanelFactory {
    std::unique_ptr<VisualizerPanel> makeVisualizer() override { return nullptr; }
    std::unique_ptr<Panel> makeBezel() override { return nullptr; }
  };
  struct Host final : OverlayHost {
    const AppSettings& settings() const override { return s; }
    std::set<uint16_t> held() const override { return {}; }
    const TypingActivity& activity() const override { return a; }
    void clearRecentKeys() override {}
    bool reducedMotion() const override { return false; }
    AppSettings s;
    TypingActivity a;
  };
  struct NoCursor final : CursorSource {
    PointD position() const override { return {}; }
  };
  auto host = std::make_unique<Host>();
  Host& h = *host;
  h.s.showNotch = true;
  NotchOverlay* part = notch.get();
  OverlayParts parts;
  parts.host = std::move(host);
  parts.panels = std::make_unique<NoPanels>();
  parts.screens = std::make_unique<Screens>(desk);
  parts.cursor = std::make_unique<NoCursor>();
  parts.dismiss = std::make_unique<ManualOneShotTimer>(queue);
  parts.random = std::make_unique<SeededRandom>(1);
  parts.notch = std::move(notch);
  OverlayController controller(std::move(parts));
  int galleries = 0;
  controller.openGallery = [&] { ++galleries; };
  part->openGallery = [&] { controller.openGallery(); };

  controller.update();
  EXPECT_EQ(controller.fixtureSnapshot()["notchVisible"], true);
  desk.callbacks.openGallery();
  EXPECT_EQ(galleries, 1);
  h.s.showNotch = false;
  controller.update();
  EXPECT_EQ(controller.fixtureSnapshot()["notchVisible"], false);
}

}  // namespace

}  // namespace plinkhaven::overlays
