#include "shell/overlays/OverlayController.hpp"

#include "common/ManualOneShotTimer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plinkhaven {

namespace {

using overlays::Arrival;
using overlays::RectD;

struct FakePanel : overlays::VisualizerPanel {
  explicit FakePanel(RectD first, bool ignores) : frame_(first), ignores_(ignores) {}
  void setFrame(const RectD& frame, Arrival arrival) override {
    frame_ = frame;
    frames.push_back(frame);
    arrivals.push_back(arrival);
  }
  void show() override {
    shown = true;
    ++shows;
  }
  void hide() override { shown = false; }
  bool onScreen() const override { return shown; }
  RectD frame() const override { return frame_; }
  bool ignoresMouse() const override { return ignores_; }
  void setPresentationScale(double scale) override { presentationScale = scale; }

  RectD frame_;
  bool ignores_;
  bool shown = false;
  int shows = 0;  // each a raise
  double presentationScale = 0;
  std::vector<RectD> frames;
  std::vector<Arrival> arrivals;
};

struct World final : overlays::OverlayHost,
                     overlays::PanelFactory,
                     overlays::ScreenSource,
                     overlays::CursorSource,
                     Random {
  const AppSettings& settings() const override { return settingsValue; }
  std::set<uint16_t> held() const override { return heldKeys; }
  const TypingActivity& activity() const override { return activityValue; }
  void clearRecentKeys() override {
    activityValue.clearRecent();
    ++recentCleared;
  }
  bool reducedMotion() const override { return reduced; }

  std::unique_ptr<overlays::VisualizerPanel> makeVisualizer() override {
    auto panel = std::make_unique<FakePanel>(RectD{0, 0, 420, 210}, true);
    visualizer = panel.get();
    return panel;
  }
  std::unique_ptr<overlays::Panel> makeBezel() override {
    auto panel = std::make_unique<FakePanel>(RectD{0, 0, 1000, 70}, true);
    bezel = panel.get();
    return panel;
  }
  std::vector<overlays::ScreenArea> screens() const override { return screenList; }
  std::optional<size_t> primary() const override {
    return screenList.empty() ? std::nullopt : std::optional<size_t>(0);
  }
  overlays::PointD position() const override {
    ++cursorReads;
    return mouse;
  }
  uint64_t next() override { return randomValue; }

  AppSettings settingsValue;
  std::set<uint16_t> heldKeys;
  TypingActivity activityValue;
  bool reduced = false;
  int recentCleared = 0;
  FakePanel* visualizer = nullptr;
  FakePanel* bezel = nullptr;
  std::vector<overlays::ScreenArea> screenList{{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
  overlays::PointD mouse{500, 400};
  mutable int cursorReads = 0;  // each a round trip to the X server
  uint64_t randomValue = 0;
};

class OverlayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.settingsValue.showVisualizer = true;
    world.settingsValue.pin = "top-left";
    make();
  }

  void make() {
    controller.reset();
    auto timer = std::make_unique<ManualOneShotTimer>(queue);
    dismiss = timer.get();
    OverlayParts parts;
    parts.host = std::make_unique<HostView>(world);
    parts.panels = std::make_unique<PanelsView>(world);
    parts.screens = std::make_unique<ScreensView>(world);
    parts.cursor = std::make_unique<CursorView>(world);
    parts.random = std::make_unique<RandomView>(world);
    parts.dismiss = std::move(timer);
    controller = std::make_unique<OverlayController>(std::move(parts));
  }

  /// A typed key: the state's activity first, as the state does before it tells the overlays.
  void down(uint16_t code) {
    world.heldKeys.insert(code);
    world.activityValue.press(code, queue.now(), false, 1);
    controller->event(code, true);
  }
  void up(uint16_t code) {
    world.heldKeys.erase(code);
    world.activityValue.release(code);
    controller->event(code, false);
  }
  bool shown() const { return world.visualizer != nullptr && world.visualizer->shown; }

  // Each seam forwards to the one World the test keeps, so the controller may own its parts.
  struct HostView final : overlays::OverlayHost {
    explicit HostView(World& w) : w(w) {}
    const AppSettings& settings() const override { return w.settings(); }
    std::set<uint16_t> held() const override { return w.held(); }
    const TypingActivity& activity() const override { return w.activity(); }
    void clearRecentKeys() override { w.clearRecentKeys(); }
    bool reducedMotion() const override { return w.reducedMotion(); }
    World& w;
  };
  struct PanelsView final : overlays::PanelFactory {
    explicit PanelsView(World& w) : w(w) {}
    std::unique_ptr<overlays::VisualizerPanel> makeVisualizer() override { return w.makeVisualizer(); }
    std::unique_ptr<overlays::Panel> makeBezel() override { return w.makeBezel(); }
    World& w;
  };
  struct ScreensView final : overlays::ScreenSource {
    explicit ScreensView(World& w) : w(w) {}
    std::vector<overlays::ScreenArea> screens() const override { return w.screens(); }
    std::optional<size_t> primary() const override { return w.primary(); }
    World& w;
  };
  struct CursorView final : overlays::CursorSource {
    explicit CursorView(World& w) : w(w) {}
    overlays::PointD position() const override { return w.position(); }
    World& w;
  };
  struct RandomView final : Random {
    explicit RandomView(World& w) : w(w) {}
    uint64_t next() override { return w.next(); }
    World& w;
  };

  FakeClock clock{100.0};
  ManualQueue queue{clock};
  World world;
  ManualOneShotTimer* dismiss = nullptr;
  std::unique_ptr<OverlayController> controller;
};

TEST_F(OverlayControllerTest, SnapshotBeforeAnyKeyHoldsTheDefaults) {
  const nlohmann::json expected = {{"visible", false},           {"frame", "none"},
                                   {"ignoresMouseEvents", true}, {"canBecomeKey", false},
                                   {"bezelVisible", false},      {"notchVisible", false}};
  EXPECT_EQ(controller->fixtureSnapshot(), expected);
  controller->update();
  EXPECT_EQ(controller->fixtureSnapshot(), expected);
}

TEST_F(OverlayControllerTest, AKeyShowsThePanelWhichHidesAfterTheTimeoutClearingOnlyTheRecentKeys) {
  down(0);
  ASSERT_TRUE(shown());
  EXPECT_EQ(world.visualizer->frame(), (RectD{12, 12, 428, 199}));
  EXPECT_EQ(world.visualizer->presentationScale, 1);
  EXPECT_EQ(controller->fixtureSnapshot()["frame"], "{{12, 12}, {428, 199}}");
  EXPECT_EQ(controller->fixtureSnapshot()["visible"], true);
  up(0);
  queue.advance(0.49);
  EXPECT_TRUE(shown());
  queue.advance(0.01);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(world.activityValue.recent().empty());
  EXPECT_EQ(world.activityValue.combo(), 1);
  EXPECT_EQ(world.recentCleared, 1);
  EXPECT_FALSE(dismiss->active());  // nothing wakes while nobody types
}

TEST_F(OverlayControllerTest, SoundOffHidesBothPanelsAndLaterKeysDoNothing) {
  world.settingsValue.showBezel = true;
  down(0);
  ASSERT_TRUE(world.bezel != nullptr && world.bezel->shown);
  EXPECT_EQ(world.bezel->frame(), (RectD{0, 730, 1000, 70}));  // along the bottom of the main screen
  world.settingsValue.enabled = false;
  controller->update();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(world.bezel->shown);
  EXPECT_FALSE(dismiss->active());
  down(1);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(world.bezel->shown);
}

TEST_F(OverlayControllerTest, AKeyUpWhileHiddenChangesNothingBezelIncluded) {
  world.settingsValue.showBezel = true;
  down(0);
  controller->resetActivity();
  ASSERT_FALSE(shown());
  const size_t frames = world.visualizer->frames.size();
  world.settingsValue.showBezel = false;
  up(0);
  EXPECT_FALSE(shown());
  EXPECT_EQ(world.visualizer->frames.size(), frames);
  EXPECT_FALSE(dismiss->active());
}

TEST_F(OverlayControllerTest, HeldKeysKeepThePanelsAndTheDismissIsReArmedUntilReleased) {
  down(0);
  queue.advance(2.0);  // held past the timeout
  EXPECT_TRUE(shown());
  up(0);  // a typed key's release schedules a fresh dismiss
  queue.advance(0.49);
  EXPECT_TRUE(shown());
  queue.advance(0.01);
  EXPECT_FALSE(shown());

  // A preview's release never passes through event(): the re-armed dismiss finds it.
  down(1);
  world.heldKeys.insert(40);
  up(1);
  queue.advance(1.2);
  EXPECT_TRUE(shown());
  world.heldKeys.erase(40);
  queue.advance(0.5);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(dismiss->active());
}

TEST_F(OverlayControllerTest, ComboHidesAfterTheComboTimeoutOrNeverWhenAskedNotTo) {
  world.settingsValue.visualizerMode = "combo";
  down(0);
  up(0);
  queue.advance(1.19);
  EXPECT_TRUE(shown());
  queue.advance(0.01);
  EXPECT_FALSE(shown());

  world.settingsValue.visualizerMode = "keyboard";
  down(1);
  world.settingsValue.visualizerMode = "combo";
  world.settingsValue.comboHide = false;
  down(2);  // cancels the dismiss pending from the keyboard
  EXPECT_FALSE(dismiss->active());
  up(1);
  up(2);
  queue.advance(60);
  EXPECT_TRUE(shown());
}

TEST_F(OverlayControllerTest, RandomPinMovesEveryFewKeyDownsAndRestartsOnAPinChange) {
  world.settingsValue.pin = "random";
  world.settingsValue.randomMotion = "slide";
  controller->update();
  std::vector<size_t> framesAfter;
  for (uint16_t code = 0; code < 7; ++code) {
    world.randomValue = uint64_t{code} << 60;  // each move lands somewhere else
    down(code);
    up(code);
    framesAfter.push_back(world.visualizer->frames.size());
  }
  // Moves at the first and the sixth key down; key ups and the other downs keep the frame.
  EXPECT_EQ(framesAfter, (std::vector<size_t>{1, 1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(world.visualizer->arrivals, (std::vector<Arrival>{Arrival::None, Arrival::Slide}));

  world.settingsValue.pin = "cursor";
  controller->update();  // re-placed at once, without arrival; the count restarts
  world.settingsValue.pin = "random";
  controller->update();
  down(10);
  EXPECT_EQ(world.visualizer->arrivals.back(), Arrival::Slide);
  world.reduced = true;
  for (uint16_t code = 11; code < 16; ++code) down(code);
  EXPECT_EQ(world.visualizer->arrivals.back(), Arrival::None);
}

TEST_F(OverlayControllerTest, UnchangedSizeIsNeverSetAgainAndAGrowingBadgeRowIs) {
  world.settingsValue.pin = "random";
  world.settingsValue.visualizerMode = "keystrokes";
  world.settingsValue.direction = "row";
  world.settingsValue.scale = 0.7;  // fractional sizes: 56.7 × 60.2 and up
  down(0);
  up(0);
  ASSERT_EQ(world.visualizer->frames.size(), 1u);
  EXPECT_EQ(world.visualizer->frames[0], (RectD{12, 12, 81 * 0.7, 86 * 0.7}));
  down(1);  // no reposition, but the row grows: a new size, arriving as the random pin does
  ASSERT_EQ(world.visualizer->frames.size(), 2u);
  EXPECT_EQ(world.visualizer->frames[1].width, 138 * 0.7);
  EXPECT_EQ(world.visualizer->arrivals[1], Arrival::Jump);
  up(1);  // the same size and no reposition: untouched
  EXPECT_EQ(world.visualizer->frames.size(), 2u);
}

TEST_F(OverlayControllerTest, AKeyUpNeitherAsksForTheCursorNorRaisesThePanelAgain) {
  world.settingsValue.pin = "cursor";
  down(0);
  const int shows = world.visualizer->shows;
  const int reads = world.cursorReads;
  queue.advance(0.4);
  up(0);
  EXPECT_EQ(world.visualizer->shows, shows);
  EXPECT_EQ(world.cursorReads, reads);
  queue.advance(0.4);
  EXPECT_TRUE(shown());  // the key up still held the dismiss off
  down(1);               // a key down follows the cursor and raises the panel
  EXPECT_EQ(world.visualizer->shows, shows + 1);
  EXPECT_EQ(world.cursorReads, reads + 1);
}

TEST_F(OverlayControllerTest, TheCursorIsReadOnlyWhereItDecidesThePlace) {
  const std::vector<overlays::ScreenArea> two{{{0, 0, 1000, 800}, {0, 0, 1000, 800}},
                                              {{1000, 0, 800, 600}, {1000, 0, 800, 600}}};
  struct Case {
    const char* pin;
    bool twoScreens;
    bool reads;
    RectD frame;  // where the first key puts a 428 × 199 keyboard
  };
  const Case cases[] = {
      {"top-left", false, false, {12, 12, 428, 199}},
      {"bottom-center", false, false, {286, 589, 428, 199}},
      {"cursor", false, true, {510, 410, 428, 199}},
      {"top-left", true, true, {1012, 12, 428, 199}},  // the screen under the cursor
  };
  for (const Case& c : cases) {
    world.settingsValue.pin = c.pin;
    world.screenList = c.twoScreens ? two : std::vector<overlays::ScreenArea>{two.front()};
    world.mouse = c.twoScreens ? overlays::PointD{1400, 300} : overlays::PointD{500, 400};
    world.activityValue = {};
    make();
    world.cursorReads = 0;
    down(0);
    up(0);
    EXPECT_EQ(world.cursorReads > 0, c.reads) << c.pin << (c.twoScreens ? " on two screens" : "");
    EXPECT_EQ(world.visualizer->frame(), c.frame) << c.pin << (c.twoScreens ? " on two screens" : "");
  }
}

TEST_F(OverlayControllerTest, BezelSwitchedOffHidesAtTheNextKeyEventNotAtOnce) {
  world.settingsValue.showBezel = true;
  down(0);
  world.settingsValue.showBezel = false;
  controller->update();
  EXPECT_TRUE(world.bezel->shown);
  up(0);
  EXPECT_FALSE(world.bezel->shown);
}

TEST_F(OverlayControllerTest, NoScreenShowsNothingAndTheDestructorStopsTheDismiss) {
  world.screenList.clear();
  down(0);
  EXPECT_FALSE(shown());
  EXPECT_EQ(controller->fixtureSnapshot()["frame"], "{{0, 0}, {420, 210}}");
  world.screenList = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
  down(1);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(dismiss->active());
  controller.reset();
  EXPECT_EQ(queue.advance(5), 0u);
}

}  // namespace

}  // namespace plinkhaven
