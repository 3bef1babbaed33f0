// The shell's launch, tray item, windows, menu commands and quitting, on fakes and offscreen.
#include "ShellHarness.hpp"
#include "ui/popover/PopoverModel.hpp"

#include <QAction>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTest>

#include <fstream>

namespace plinkhaven {
namespace {

class AppDelegateTest : public ShellHarness {};

TEST_F(AppDelegateTest, LaunchShowsWelcomeUntilOnboardedAndNothingAtLogin) {
  launch();
  EXPECT_TRUE(shown(delegate->welcomeWindow()));
  EXPECT_EQ(delegate->settingsWindow(), nullptr);
  EXPECT_TRUE(delegate->statusItem().exists());
  EXPECT_EQ(state->updates(), &updates);
}

TEST_F(AppDelegateTest, LoginLaunchShowsNoWindow) {
  store(AppSettings{.onboardingComplete = true});
  launch(/*atLogin=*/true);
  EXPECT_EQ(delegate->welcomeWindow(), nullptr);
  EXPECT_EQ(delegate->settingsWindow(), nullptr);
}

TEST_F(AppDelegateTest, OnboardedLaunchShowsSettings) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  ASSERT_TRUE(shown(delegate->settingsWindow()));
  EXPECT_EQ(delegate->settingsWindow()->objectName(), "plinkhaven.settings");
  // The 800 px primary screen is narrower than the usual minimum: the window takes the screen's
  // width, and the window manager is told it may be that narrow.
  EXPECT_EQ(delegate->settingsWindow()->geometry(), QRect(2, 10, 800, 780));
  EXPECT_EQ(delegate->settingsWindow()->minimumSize(), QSize(800, 620));
}

// The first window waits for the sound output's first start, and for no more than a moment when the
// engine never reports one.
TEST_F(AppDelegateTest, TheFirstWindowWaitsForTheOutputOrAMoment) {
  outputTriedAtStart = false;
  launch();
  EXPECT_EQ(delegate->welcomeWindow(), nullptr);
  callbacks.onOutputTried();
  EXPECT_TRUE(shown(delegate->welcomeWindow()));
  QTest::qWait(400);
  EXPECT_TRUE(shown(delegate->welcomeWindow()));
  EXPECT_EQ(delegate->settingsWindow(), nullptr) << "shown once";
  delegate->welcomeWindow()->close();
  QTest::qWait(400);
  EXPECT_FALSE(delegate->welcomeWindow()->isVisible()) << "the time-out shows nothing again";

  delegate.reset();
  state.reset();
  store(AppSettings{.onboardingComplete = true});
  launch();
  EXPECT_EQ(delegate->settingsWindow(), nullptr);
  EXPECT_TRUE(waitFor([&] { return shown(delegate->settingsWindow()); })) << "shown without a report";
}

TEST_F(AppDelegateTest, HidingTheIconRemovesItAndClosesThePopover) {
  launch();
  delegate->toggleStatusPopover();
  ASSERT_NE(delegate->popover(), nullptr);
  state->updateSettings([](AppSettings& s) { s.hideMenuBarIcon = true; });
  ASSERT_TRUE(waitFor([&] { return !delegate->statusItem().exists(); }));
  EXPECT_EQ(delegate->popover(), nullptr);
  EXPECT_TRUE(logged("cancelEffectPreview").empty()) << "none was chosen in it";

  state->updateSettings([](AppSettings& s) { s.hideMenuBarIcon = false; });
  ASSERT_TRUE(waitFor([&] { return delegate->statusItem().exists(); }));
  EXPECT_EQ(delegate->statusItem().made(), 2) << "one new item";
}

// While the output cannot start, the tray's tool tip says so, as the popover's status line does,
// also on an icon made meanwhile; it is the program's line again once a start works.
TEST_F(AppDelegateTest, TheToolTipSaysWhenNothingCanSound) {
  launch();
  const std::string normal = "Plinkhaven \u00B7 Mechanical keyboard sounds";
  const std::string unavailable = "Plinkhaven \u00B7 Sound output unavailable";
  EXPECT_EQ(delegate->statusItem().toolTip().toStdString(), normal);
  callbacks.onOutput(OutputStatus::Unavailable);
  EXPECT_EQ(delegate->statusItem().toolTip().toStdString(), unavailable);

  state->updateSettings([](AppSettings& s) { s.hideMenuBarIcon = true; });
  ASSERT_TRUE(waitFor([&] { return !delegate->statusItem().exists(); }));
  state->updateSettings([](AppSettings& s) { s.hideMenuBarIcon = false; });
  ASSERT_TRUE(waitFor([&] { return delegate->statusItem().exists(); }));
  EXPECT_EQ(delegate->statusItem().toolTip().toStdString(), unavailable);

  callbacks.onOutput(OutputStatus::Available);
  EXPECT_EQ(delegate->statusItem().toolTip().toStdString(), normal);
}

TEST_F(AppDelegateTest, NoTrayHostMeansNoItemUntilOneAppears) {
  launch(false, /*trayHost=*/false);
  EXPECT_FALSE(delegate->statusItem().exists());
  delegate->toggleStatusPopover();
  EXPECT_EQ(delegate->popover(), nullptr);
  EXPECT_TRUE(shown(delegate->settingsWindow())) << "without an item the settings window stands in";
  tray.appear();
  EXPECT_TRUE(delegate->statusItem().exists());
  EXPECT_EQ(delegate->statusItem().made(), 1);
}

TEST_F(AppDelegateTest, QuitThatCannotSaveAsks) {
  launch();
  state->updateSettings([](AppSettings& s) { s.volume = 0.5; });
  std::filesystem::remove_all(folder);
  std::ofstream(folder) << "a file where the folder was";

  prompter.answer = Prompter::QuitChoice::KeepOpen;
  delegate->run(MenuCommand::Quit);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0], state->error().value_or("<none>"));
  EXPECT_TRUE(prompter.asked[0].starts_with("Could not save settings: ")) << prompter.asked[0];
  EXPECT_TRUE(logged("suspend").empty());
  EXPECT_TRUE(state->input().captureInstalled()) << "Keep Open leaves everything running";

  prompter.answer = Prompter::QuitChoice::QuitWithoutSaving;
  delegate->requestQuit();
  EXPECT_EQ(logged("suspend").size(), 1u);
  EXPECT_FALSE(state->input().captureInstalled());
  audio->suspendDone();
  main.runUntilIdle();
  EXPECT_EQ(exits, 1);
  std::filesystem::remove(folder);
}

TEST_F(AppDelegateTest, QuitThatSavesEndsWithoutAsking) {
  launch();
  state->updateSettings([](AppSettings& s) { s.volume = 0.25; });
  delegate->requestQuit();
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(SettingsStore(folder).load().volume, 0.25);
  EXPECT_EQ(logged("suspend").size(), 1u);
  delegate->terminate();
  EXPECT_EQ(logged("suspend").size(), 1u) << "the end runs once";
}

TEST_F(AppDelegateTest, MenuCommands) {
  launch();
  struct Case {
    MenuCommand command;
    std::string tab;
  };
  for (const Case& c :
       {Case{MenuCommand::About, "About"}, Case{MenuCommand::ShowGallery, "Playground"},
        Case{MenuCommand::ShowTonePad, "Playground"}, Case{MenuCommand::ShowSettings, "Sound"}}) {
    state->setSelectedTab(std::string("Sound"));
    if (delegate->settingsWindow()) delegate->settingsWindow()->hide();
    delegate->run(c.command);
    EXPECT_EQ(state->selectedTab(), c.tab);
    EXPECT_TRUE(shown(delegate->settingsWindow()));
  }
  delegate->run(MenuCommand::ToggleStatusPopover);
  EXPECT_NE(delegate->popover(), nullptr);
  delegate->run(MenuCommand::ToggleStatusPopover);
  EXPECT_EQ(delegate->popover(), nullptr);
  delegate->run(MenuCommand::CheckForUpdates);  // cannot check: nothing happens
  delegate->run(MenuCommand::ReplayFixture);
  delegate->run(MenuCommand::OpenStatusFixture);
  EXPECT_EQ(delegate->popover(), nullptr) << "QA commands do nothing outside fixture mode";
  main.advance(10);
  EXPECT_TRUE(logged("key").empty());

  std::vector<QString> titles;
  for (QAction* action : delegate->menu().actions()) {
    titles.push_back(action->isSeparator() ? "-" : action->text() + " " + action->shortcut().toString());
  }
  EXPECT_EQ(titles,
            (std::vector<QString>{"About Plinkhaven ", "Check for Updates… ", "-", "Quick Controls… Ctrl+1",
                                  "Settings… Ctrl+,", "Sound Playground… Ctrl+2", "Shape Your Sound… Ctrl+3",
                                  "-", "Quit Plinkhaven Ctrl+Q"}));
  EXPECT_FALSE(delegate->menu().actions()[1]->isEnabled()) << "this updater cannot check";
  EXPECT_TRUE(delegate->menu().actions()[0]->isEnabled());
}

TEST_F(AppDelegateTest, PopoverCallbacks) {
  launch();
  delegate->toggleStatusPopover();
  ASSERT_NE(delegate->popover(), nullptr);
  QQuickItem* root = delegate->popover()->rootObject();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(delegate->popover()->size(), QSize(328, 650));
  EXPECT_TRUE(delegate->popover()->flags().testFlag(Qt::WindowStaysOnTopHint));

  QMetaObject::invokeMethod(root, "openTab", Q_ARG(QString, "Extras"));
  EXPECT_EQ(state->selectedTab(), "Extras");
  EXPECT_TRUE(shown(delegate->settingsWindow()));
  EXPECT_EQ(delegate->popover(), nullptr) << "showing settings closes the popover";
  EXPECT_TRUE(logged("cancelEffectPreview").empty()) << "none was chosen in it";

  delegate->toggleStatusPopover();
  QMetaObject::invokeMethod(delegate->popover()->rootObject(), "importSound", Q_ARG(QString, "enter"));
  EXPECT_EQ(delegate->popover(), nullptr);
  EXPECT_EQ(files->message, "Choose an audio file (WAV, AIFF, MP3, M4A, CAF)");
}

TEST_F(AppDelegateTest, SettingsCheckForUpdatesReachesTheDelegate) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  QQuickView* settings = delegate->settingsWindow();
  ASSERT_NE(settings, nullptr);
  delegate->toggleStatusPopover();
  ASSERT_NE(delegate->popover(), nullptr);
  EXPECT_TRUE(QMetaObject::invokeMethod(settings->rootObject(), "checkForUpdates"));
  EXPECT_EQ(delegate->popover(), nullptr) << "the delegate's check closes the popover first";
}

// Closing it stops the effect preview chosen in it, never one of the playground's.
TEST_F(AppDelegateTest, EscapeClosesThePopoverAndStopsOnlyItsOwnPreview) {
  launch();
  for (const bool chosen : {false, true, false}) {
    SCOPED_TRACE(chosen ? "an effect chosen in it" : "nothing chosen in it");
    const size_t cancelled = logged("cancelEffectPreview").size();
    delegate->toggleStatusPopover();
    ASSERT_NE(delegate->popover(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(delegate->popover()));
    if (chosen) {
      auto* model = delegate->popover()->rootObject()->findChild<ui::PopoverModel*>();
      ASSERT_NE(model, nullptr);
      model->chooseEffect(QStringLiteral("enter"), QStringLiteral("typewriter-ding"));
    }
    QTest::keyClick(delegate->popover(), Qt::Key_Escape);
    EXPECT_EQ(delegate->popover(), nullptr);
    EXPECT_EQ(logged("cancelEffectPreview").size(), cancelled + (chosen ? 1 : 0));
  }
}

// The popover's window is kept between openings; each opening still shows it as a new one would:
// its menus closed, the selected switch in view again, what changed while it was hidden.
TEST_F(AppDelegateTest, AReopenedPopoverShowsAsNew) {
  launch();
  const std::vector<SwitchProfile>& rows = state->profiles().rows();
  ASSERT_GT(rows.size(), 12u);
  state->updateSettings([&](AppSettings& s) { s.profileID = rows.back().id; });
  delegate->toggleStatusPopover();
  ASSERT_NE(delegate->popover(), nullptr);
  QQuickItem* root = delegate->popover()->rootObject();
  auto* list = root->findChild<QQuickItem*>("popover.switches");
  QObject* menu = root->findChild<QQuickItem*>("popover.more")->property("menu").value<QObject*>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(menu, nullptr);
  QMetaObject::invokeMethod(menu, "open");
  ASSERT_TRUE(menu->property("visible").toBool());
  const auto rowInView = [&] {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                              Q_ARG(int, static_cast<int>(rows.size()) - 1));
    if (row == nullptr || !row->isVisible()) return false;
    const double middle = row->mapToItem(list, QPointF(0, row->height() / 2)).y();
    return middle >= 0 && middle <= list->height();
  };
  ASSERT_TRUE(waitFor(rowInView)) << "laid out at the first showing";
  list->setProperty("contentY", list->property("originY"));  // the user scrolled to the top
  QCoreApplication::processEvents();
  ASSERT_FALSE(rowInView());
  delegate->toggleStatusPopover();
  ASSERT_EQ(delegate->popover(), nullptr);
  state->updateSettings([](AppSettings& s) { s.volume = 0.25; });

  delegate->toggleStatusPopover();
  ASSERT_NE(delegate->popover(), nullptr);
  EXPECT_EQ(delegate->popover()->rootObject(), root) << "the same view, not a new one";
  EXPECT_FALSE(menu->property("visible").toBool());
  EXPECT_TRUE(rowInView());
  QObject* percent = root->findChild<QObject*>("popover.percent");
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->property("text").toString(), "25%");
}

// After launch the popover is drawn once while hidden, so that the first click finds it ready;
// that maps no window and takes no focus, and its first opening still draws what changed since.
TEST_F(AppDelegateTest, ThePopoverIsDrawnAheadUnseenAndOpensWithWhatChangedSince) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);  // the backend without a GPU
  store(AppSettings{.onboardingComplete = true});
  launch();
  ASSERT_TRUE(shown(delegate->settingsWindow()));
  QQuickView* view = nullptr;
  ASSERT_TRUE(waitFor([&] {
    for (QWindow* window : QGuiApplication::allWindows()) {
      auto* quick = qobject_cast<QQuickView*>(window);
      if (quick != nullptr && quick->source() == AppDelegate::kStatusPopoverView) view = quick;
    }
    return view != nullptr && view->handle() != nullptr;
  })) << "made and given its native window after launch";
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->isVisible());
  EXPECT_NE(QGuiApplication::focusWindow(), view);
  EXPECT_EQ(view->size(), QSize(328, 650)) << "drawn at the size it opens with";
  EXPECT_EQ(delegate->popover(), nullptr);

  const QImage drawnAhead = view->grabWindow();
  state->updateSettings([](AppSettings& s) { s.volume = 0.25; });
  delegate->toggleStatusPopover();
  ASSERT_EQ(delegate->popover(), view);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  QCoreApplication::processEvents();
  // What the window shows on screen, then a whole new drawing of the view as it is now.
  const QImage onScreen = view->screen()->grabWindow(view->winId()).toImage();
  const QImage current = view->grabWindow();
  EXPECT_NE(current, drawnAhead) << "the change shows";
  EXPECT_EQ(onScreen.convertToFormat(current.format()), current);
}

TEST_F(AppDelegateTest, TrayClickThatClosedThePopoverDoesNotReopenIt) {
  launch();
  delegate->statusItem().click();
  ASSERT_NE(delegate->popover(), nullptr);
  // The click on the icon took the focus first: the popover closed on deactivation.
  delegate->showWelcome();
  ASSERT_EQ(delegate->popover(), nullptr);
  clock.advance(0.1);
  delegate->statusItem().click();
  EXPECT_EQ(delegate->popover(), nullptr);
  clock.advance(0.5);
  delegate->statusItem().click();
  EXPECT_NE(delegate->popover(), nullptr);
}

TEST_F(AppDelegateTest, ClosingHidesAndWindowsAreReused) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  QQuickView* settings = delegate->settingsWindow();
  ASSERT_NE(settings, nullptr);
  QMetaObject::invokeMethod(settings->rootObject(), "close");
  EXPECT_FALSE(settings->isVisible());
  settings->show();
  settings->close();  // as the window manager's button does
  EXPECT_FALSE(settings->isVisible());
  delegate->showSettings();
  EXPECT_EQ(delegate->settingsWindow(), settings);
  EXPECT_TRUE(settings->isVisible());

  delegate->showWelcome();
  QQuickView* welcome = delegate->welcomeWindow();
  const QPointer<QQuickItem> firstRoot = welcome->rootObject();
  welcome->setPosition(5, 5);
  welcome->close();
  EXPECT_FALSE(welcome->isVisible());
  delegate->showWelcome();
  EXPECT_EQ(delegate->welcomeWindow(), welcome);
  EXPECT_TRUE(firstRoot.isNull()) << "a new view at each showing";
  EXPECT_EQ(welcome->rootObject()->property("initialPage").toInt(), 0);
  EXPECT_EQ(welcome->size(), QSize(460, 570));

  // "Get Started": the settings window shows before the welcome window goes, never nothing between.
  settings->close();
  std::optional<bool> settingsShownAsWelcomeHid;
  QObject::connect(welcome, &QWindow::visibleChanged, welcome, [&](bool visible) {
    if (!visible) settingsShownAsWelcomeHid = settings->isVisible();
  });
  QMetaObject::invokeMethod(welcome->rootObject(), "finish");
  EXPECT_FALSE(welcome->isVisible());
  EXPECT_TRUE(settings->isVisible());
  EXPECT_EQ(settingsShownAsWelcomeHid, std::optional<bool>(true));
}

TEST_F(AppDelegateTest, SettingsFrameIsKept) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  delegate->settingsWindow()->setGeometry(830, 40, 1000, 700);
  delegate->settingsWindow()->close();
  delegate.reset();
  state.reset();
  launch();
  EXPECT_EQ(delegate->settingsWindow()->geometry(), QRect(830, 40, 1000, 700)) << "it fits the wide screen";
}

TEST_F(AppDelegateTest, CtrlOneInTheSettingsWindowTogglesThePopover) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  QQuickView* settings = delegate->settingsWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
  QTest::keyClick(settings, Qt::Key_1, Qt::ControlModifier);
  EXPECT_NE(delegate->popover(), nullptr);
}

TEST_F(AppDelegateTest, ReopenBringsTheIconBackAndAWindowForward) {
  store(AppSettings{.hideMenuBarIcon = true, .onboardingComplete = true});
  launch(/*atLogin=*/true);
  EXPECT_FALSE(delegate->statusItem().exists());
  delegate->reopen();
  EXPECT_TRUE(shown(delegate->settingsWindow()));
  EXPECT_TRUE(waitFor([&] { return delegate->statusItem().exists(); }));
}

}  // namespace
}  // namespace plinkhaven
