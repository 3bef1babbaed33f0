#include <QSignalSpy>

#include "ViewHarness.hpp"

namespace plinkhaven {

namespace {

class StatusPopoverViewTest : public ViewHarness {
 protected:
  /// Starts the state with `change` applied, then opens the popover at 328 × 650.
  QQuickItem* open(const std::function<void(AppSettings&)>& change = {}) {
    start(false);
    if (change) {
      state->updateSettings(change);
      QTest::qWait(150);  // past the debounced save, which hands the engine the settings again
    }
    QQuickItem* root = load("popover/StatusPopoverView.qml", {}, {328, 650});
    for (const char* signal : {SIGNAL(openTab(QString)), SIGNAL(importSound(QString))}) {
      spies.push_back(std::make_unique<QSignalSpy>(root, signal));
    }
    for (const char* signal : {SIGNAL(requestPermission()), SIGNAL(checkForUpdates()), SIGNAL(quit())}) {
      spies.push_back(std::make_unique<QSignalSpy>(root, signal));
    }
    log.clear();
    return root;
  }

  QSignalSpy& openTab() { return *spies[0]; }
  QSignalSpy& importSound() { return *spies[1]; }
  QSignalSpy& requestPermission() { return *spies[2]; }
  QSignalSpy& checkForUpdates() { return *spies[3]; }
  QSignalSpy& quit() { return *spies[4]; }

  QString text(const QString& name) { return item(name)->property("text").toString(); }

  void setMonitoring() {
    platform->granted = true;
    state->input().checkHealth();
    settle();
  }

  std::vector<std::string> logged(std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
      for (std::string_view prefix : prefixes) {
        if (line.starts_with(prefix)) lines.push_back(line);
      }
    }
    return lines;
  }

  /// Opens the menu of a MenuButton and returns it.
  QObject* openMenu(const QString& button) {
    QQuickItem* target = item(button);
    click(target);
    QTest::qWait(50);
    return target->property("menu").value<QObject*>();
  }

  QQuickItem* menuItem(QObject* menu, int index) {
    QQuickItem* found = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
    return found;
  }

  int menuCount(QObject* menu) { return menu->property("count").toInt(); }

  static Favorite favorite(int n, std::string profile, Tone tone = {}) {
    return {*Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n)), std::move(profile), tone,
            0.8};
  }

  double rowOffset(const QString& profileId) {
    QQuickItem* list = item("popover.switches");
    QQuickItem* row = item("popover.switch." + profileId);
    if (row == nullptr) return 1e9;
    return row->mapToItem(list, {0, row->height() / 2}).y() - list->height() / 2;
  }

  std::vector<std::unique_ptr<QSignalSpy>> spies;
};

TEST_F(StatusPopoverViewTest, SwitchCommitsThenPlaysFeedback) {
  open();
  click(item("popover.enabled"));
  // The commit reaches the engine first; the debounced save may hand it the settings again later.
  auto road = logged({"update", "feedback"});
  road.resize(std::min<size_t>(road.size(), 2));
  EXPECT_EQ(road, (std::vector<std::string>{"update", "feedback pindle-disable"}));
  EXPECT_FALSE(state->settings().enabled);
  EXPECT_EQ(text("popover.statusText"), "Typing sounds paused");
  EXPECT_EQ(item("popover.status")->property("ToolTip.text").toString(), QString());  // attached, see below
  shot("popover-paused");
  log.clear();
  click(item("popover.enabled"));
  EXPECT_EQ(logged({"feedback"}), (std::vector<std::string>{"feedback pindle-enable"}));
  // A change from elsewhere still moves the switch after the user's toggles.
  state->updateSettings([](AppSettings& s) { s.enabled = false; });
  settle();
  EXPECT_FALSE(item("popover.enabled")->property("checked").toBool());
}

TEST_F(StatusPopoverViewTest, StatusLine) {
  open([](AppSettings& s) { s.muted = true; });
  EXPECT_EQ(text("popover.statusText"), "Sounds muted");
  click(item("popover.status"));
  EXPECT_EQ(requestPermission().count(), 1);
  setMonitoring();
  click(item("popover.status"));
  ASSERT_EQ(openTab().count(), 1);
  EXPECT_EQ(openTab().at(0).at(0).toString(), "Sound");

  state->updateSettings([](AppSettings& s) { s.muted = false; });
  secure->set(true);
  state->input().checkHealth();
  settle();
  QQuickItem* status = item("popover.statusText");
  EXPECT_EQ(status->property("text").toString(), "Paused during password entry");
  view->resize(150, 650);
  settle();
  EXPECT_EQ(status->property("lineCount").toInt(), 1);
  EXPECT_TRUE(status->property("truncated").toBool());
}

TEST_F(StatusPopoverViewTest, BackgroundGradient) {
  QQuickItem* root = open();
  EXPECT_TRUE(near(pixel(root, {1, 1}), "#292238", 0.02));
  EXPECT_TRUE(near(pixel(root, {root->width() - 2, root->height() - 2}), "#1E1B25", 0.04));
}

TEST_F(StatusPopoverViewTest, VolumeRow) {
  open([](AppSettings& s) {
    s.muted = true;
    s.volume = 0.6;
  });
  EXPECT_EQ(item("popover.muteSymbol")->property("name").toString(), "speaker.slash.fill");
  EXPECT_EQ(text("popover.percent"), "60%");
  click(item("popover.mute"));
  EXPECT_FALSE(state->settings().muted);
  EXPECT_EQ(item("popover.muteSymbol")->property("name").toString(), "speaker.wave.2.fill");

  state->updateSettings([](AppSettings& s) { s.volume = 0.0; });
  settle();
  EXPECT_EQ(item("popover.muteSymbol")->property("name").toString(), "speaker.wave.2.fill");
  EXPECT_EQ(text("popover.percent"), "0%");
  EXPECT_EQ(text("popover.statusText"), "Sounds muted");

  state->updateSettings([](AppSettings& s) { s.volume = 0.29; });
  settle();
  EXPECT_EQ(text("popover.percent"), "28%");
  EXPECT_EQ(item("popover.volume")->property("accessibleValue").toString(), "28 percent");

  // A drag commits the values it passes through.
  log.clear();
  QQuickItem* slider = item("popover.volume");
  const QPoint from = slider->mapToScene({slider->width() * 0.5, slider->height() / 2}).toPoint();
  QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
  for (int dx = 8; dx <= 64; dx += 8) QTest::mouseMove(view.get(), from + QPoint(dx, 0));
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, from + QPoint(64, 0));
  EXPECT_GE(logged({"update"}).size(), 3u);
  EXPECT_GT(state->settings().volume, 0.5);
}

TEST_F(StatusPopoverViewTest, VisualizerModes) {
  open([](AppSettings& s) {
    s.showVisualizer = false;
    s.visualizerMode = "combo";
  });
  for (const char* mode : {"keystrokes", "combo", "keyboard"}) {
    EXPECT_FALSE(item(QString("popover.mode.") + mode)->property("selected").toBool()) << mode;
  }
  QSignalSpy commits(state.get(), &AppState::settingsPublished);
  click(item("popover.mode.keyboard"));
  EXPECT_EQ(commits.count(), 1);
  EXPECT_TRUE(state->settings().showVisualizer);
  EXPECT_EQ(state->settings().visualizerMode, "keyboard");
  QQuickItem* keyboard = item("popover.mode.keyboard");
  EXPECT_TRUE(keyboard->property("selected").toBool());
  EXPECT_TRUE(near(pixel(keyboard, {6, keyboard->height() / 2}), "#FAF3EB", 0.02));
  click(keyboard);
  EXPECT_EQ(commits.count(), 2);

  click(item("popover.visualizer.show"));
  EXPECT_FALSE(state->settings().showVisualizer);
  EXPECT_EQ(state->settings().visualizerMode, "keyboard");
  EXPECT_FALSE(item("popover.mode.keyboard")->property("selected").toBool());
  click(item("popover.notch"));
  EXPECT_TRUE(state->settings().showNotch);
}

TEST_F(StatusPopoverViewTest, EffectMenusFixedItems) {
  open([](AppSettings& s) { s.enterEffect = "typewriter-ding"; });
  QObject* menu = openMenu("popover.effect.enter");
  const int count = menuCount(menu);
  ASSERT_GE(count, 3);
  EXPECT_EQ(menuItem(menu, count - 2)->property("text").toString(), "Add Custom Sound\u2026");
  EXPECT_EQ(menuItem(menu, count - 1)->property("text").toString(), "Adjust return volume\u2026");
  shot("popover-return-menu");
  click(menuItem(menu, count - 2));
  ASSERT_EQ(importSound().count(), 1);
  EXPECT_EQ(importSound().at(0).at(0).toString(), "enter");

  menu = openMenu("popover.effect.mouse");
  EXPECT_EQ(menuItem(menu, menuCount(menu) - 1)->property("text").toString(), "Adjust clicks volume\u2026");
  click(menuItem(menu, menuCount(menu) - 1));
  ASSERT_EQ(openTab().count(), 1);
  EXPECT_EQ(openTab().at(0).at(0).toString(), "Sound");
}

TEST_F(StatusPopoverViewTest, FavoritesMenu) {
  open([](AppSettings& s) { s.favorites.clear(); });
  QObject* menu = openMenu("popover.favorites");
  EXPECT_EQ(menuCount(menu), 1);
  EXPECT_EQ(menuItem(menu, 0)->property("text").toString(), "Save current sound");
  EXPECT_TRUE(menuItem(menu, 0)->isEnabled());
  EXPECT_EQ(item("popover.star")->property("name").toString(), "star");
  QTest::keyClick(view.get(), Qt::Key_Escape);
  settle();

  state->updateSettings([](AppSettings& s) {
    s.profileID = "akko-piano-pro";
    for (int n = 1; n <= 6; ++n) s.favorites.push_back(favorite(n, "gateron-ink-red", {0.1 * n, 0.2}));
  });
  settle();
  menu = openMenu("popover.favorites");
  EXPECT_EQ(menuCount(menu), 8);
  EXPECT_FALSE(menuItem(menu, 0)->isEnabled());
  EXPECT_EQ(menuItem(menu, 2)->property("text").toString(), "Ink Red");
  QTest::keyClick(view.get(), Qt::Key_Escape);
  settle();

  state->updateSettings([](AppSettings& s) {
    s.favorites = {favorite(1, "durock-alpaca"), favorite(2, "kailh-box-navy")};
    s.profileID = "durock-alpaca";
    s.volume = 0.3;
  });
  settle();
  EXPECT_EQ(item("popover.star")->property("name").toString(), "star.fill");
  menu = openMenu("popover.favorites");
  EXPECT_EQ(menuItem(menu, 0)->property("text").toString(), "Remove current favorite");
  shot("popover-favorites-menu");
  click(menuItem(menu, 3));
  EXPECT_EQ(state->settings().profileID, "kailh-box-navy");
  EXPECT_NEAR(rowOffset("kailh-box-navy"), 0, 1);
}

TEST_F(StatusPopoverViewTest, SwitchListSelectsAndCentres) {
  open([](AppSettings& s) { s.profileID = "iqunix-mq80"; });
  QQuickItem* list = item("popover.switches");
  QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 14), Q_ARG(int, 1 /* ListView.Center */));
  settle();
  QQuickItem* row = item("popover.switch.gateron-turquoise-tealios");
  ASSERT_NE(row, nullptr);
  click(row);
  // The commit reaches the engine before the preview key (the debounced save may add updates).
  const auto road = logged({"update", "key"});
  const auto key =
      std::find_if(road.begin(), road.end(), [](const std::string& l) { return l.starts_with("key"); });
  ASSERT_NE(key, road.end());
  EXPECT_TRUE(key->starts_with("key 0 down preview")) << *key;
  EXPECT_NE(std::find(road.begin(), key, "update"), key);
  EXPECT_EQ(state->settings().profileID, "gateron-turquoise-tealios");
  EXPECT_NEAR(rowOffset("gateron-turquoise-tealios"), 0, 1);
  row = item("popover.switch.gateron-turquoise-tealios");
  EXPECT_TRUE(near(pixel(row, {3, row->height() / 2}), "#9160BC", 0.02));

  // Hover fills unselected rows only.
  QQuickItem* other = item("popover.switch.gateron-ink-red");
  ASSERT_NE(other, nullptr);
  QTest::mouseMove(view.get(), centre(other).toPoint());
  settle();
  QObject* fill = other->property("background").value<QObject*>();
  EXPECT_NEAR(fill->property("color").value<QColor>().alphaF(), 0.06, 0.01);
  QTest::mouseMove(view.get(), centre(row).toPoint());
  settle();
  EXPECT_NEAR(fill->property("color").value<QColor>().alphaF(), 0, 0.001);
  EXPECT_TRUE(
      near(row->property("background").value<QObject*>()->property("color").value<QColor>(), "#9160BC"));
}

TEST_F(StatusPopoverViewTest, HiddenLizard) {
  open([](AppSettings& s) {
    s.showLizard = false;
    s.favorites = {favorite(1, "lizard")};
  });
  EXPECT_EQ(find("popover.switch.lizard"), nullptr);
  EXPECT_EQ(menuCount(openMenu("popover.favorites")), 1);
}

TEST_F(StatusPopoverViewTest, Footer) {
  open();
  click(item("popover.playground"));
  click(item("popover.settings"));
  QObject* menu = openMenu("popover.more");
  ASSERT_EQ(menuCount(menu), 5);
  EXPECT_EQ(menuItem(menu, 4)->property("shortcutText").toString(), "Ctrl+Q");
  EXPECT_FALSE(menuItem(menu, 2)->isEnabled());  // no update controller
  click(menuItem(menu, 0));
  click(menuItem(openMenu("popover.more"), 1));
  ASSERT_EQ(openTab().count(), 4);
  QStringList tabs;
  for (const QList<QVariant>& call : openTab()) tabs << call.at(0).toString();
  EXPECT_EQ(tabs, (QStringList{"Playground", "General", "Visualizer", "About"}));
  click(menuItem(openMenu("popover.more"), 4));
  EXPECT_EQ(quit().count(), 1);
  QTest::keyClick(view.get(), Qt::Key_Q, Qt::ControlModifier);
  settle();
  EXPECT_EQ(quit().count(), 2);
}

TEST_F(StatusPopoverViewTest, DefaultLook) {
  open([](AppSettings& s) {
    s.enabled = true;
    s.volume = 0.6;
    s.showVisualizer = true;
    s.visualizerMode = "keyboard";
    s.favorites = {favorite(1, "akko-piano-pro"), favorite(2, "novelkeys-cream")};
  });
  setMonitoring();
  EXPECT_EQ(text("popover.statusText"), "Typing sounds on");
  EXPECT_NEAR(rowOffset(QString::fromStdString(state->settings().profileID)), 0, 1);
  shot("popover-default");
}

}  // namespace

}  // namespace plinkhaven
