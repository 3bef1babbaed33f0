#include <QQmlProperty>

#include "ViewHarness.hpp"

namespace plinkhaven {

namespace {

class WelcomeViewTest : public ViewHarness {
 protected:
  QQuickItem* show(int page) {
    QQuickItem* root = load("welcome/WelcomeView.qml", {{"initialPage", page}}, {460, 570});
    QObject::connect(root, SIGNAL(finish()), &finishes_, SLOT(trigger()));
    QObject::connect(&finishes_, &QAction::triggered, [this] { log.push_back("finish"); });
    return root;
  }

  QString primary() { return item("welcome.primary")->property("text").toString(); }
  double dotWidth(int i) { return item(QString("welcome.dot.%1").arg(i))->width(); }

  void setPermission(bool granted) {
    platform->granted = granted;
    state->input().checkHealth();
    settle();
  }

 private:
  QAction finishes_;
};

TEST_F(WelcomeViewTest, IntroPage) {
  start(false);
  show(0);
  EXPECT_EQ(find("welcome.back"), nullptr);
  EXPECT_EQ(primary(), "Continue");
  EXPECT_EQ(dotWidth(0), 17);
  EXPECT_EQ(dotWidth(1), 6);
  EXPECT_EQ(dotWidth(2), 6);
  shot("welcome-0");
}

TEST_F(WelcomeViewTest, DonePageLayoutAndWording) {
  start(false);
  show(2);
  EXPECT_NE(find("welcome.back"), nullptr);
  EXPECT_EQ(primary(), "Get Started");
  QQuickItem* features = item("welcome.features");
  EXPECT_EQ(features->width(), 312);
  EXPECT_NEAR(centre(features).x(), 230, 0.5);
  const QPointF dots = centre(item("welcome.dot.1")->parentItem());
  EXPECT_NEAR(dots.x(), 405, 0.5);
  EXPECT_NEAR(dots.y(), 51, 0.5);
  EXPECT_EQ(dotWidth(2), 17);
  EXPECT_EQ(item("welcome.doneText")->property("text").toString(),
            "Plinkhaven lives in your system tray.\nUse the menu to enable sounds and open settings.");
  shot("welcome-2");
}

TEST_F(WelcomeViewTest, KeyboardAccessFollowsThePermission) {
  start(false);
  setPermission(false);
  show(1);
  EXPECT_EQ(item("welcome.title")->property("text").toString(), "Keyboard Access");
  ASSERT_NE(find("welcome.steps"), nullptr);
  EXPECT_EQ(find("welcome.permission"), nullptr);
  EXPECT_EQ(primary(), "Enable");
  shot("welcome-1");

  // Enable asks for the help page and stays.
  click(item("welcome.primary"));
  EXPECT_EQ(dotWidth(1), 17);
  EXPECT_EQ(primary(), "Enable");

  // A grant arrives with the next check: no click needed.
  setPermission(true);
  EXPECT_NE(find("welcome.permission"), nullptr);
  EXPECT_EQ(find("welcome.steps"), nullptr);
  EXPECT_EQ(primary(), "Continue");
  shot("welcome-1-granted");

  setPermission(false);
  EXPECT_NE(find("welcome.steps"), nullptr);
  EXPECT_EQ(primary(), "Enable");
}

TEST_F(WelcomeViewTest, BackAndContinue) {
  start(false);
  show(2);
  click(item("welcome.back"));
  EXPECT_EQ(dotWidth(1), 17);
  click(item("welcome.back"));
  EXPECT_EQ(dotWidth(0), 17);
  EXPECT_EQ(find("welcome.back"), nullptr);
  click(item("welcome.primary"));
  EXPECT_EQ(dotWidth(1), 17);
}

TEST_F(WelcomeViewTest, GetStartedCommitsBeforeFinish) {
  start(false);
  show(2);
  log.clear();
  click(item("welcome.primary"));
  const auto update = std::find(log.begin(), log.end(), "update");
  const auto finish = std::find(log.begin(), log.end(), "finish");
  ASSERT_NE(finish, log.end());
  EXPECT_LT(update, finish);
  EXPECT_TRUE(state->settings().onboardingComplete);
}

TEST_F(WelcomeViewTest, FinishesInRecoveryMode) {
  std::filesystem::create_directories(folder / "settings.json");
  start(false);
  ASSERT_FALSE(state->canSaveSettings());
  show(2);
  click(item("welcome.primary"));
  EXPECT_NE(std::find(log.begin(), log.end(), "finish"), log.end());
  EXPECT_TRUE(state->settings().onboardingComplete);
}

TEST_F(WelcomeViewTest, NewShowingStartsOnItsPage) {
  start(false);
  show(0);
  click(item("welcome.primary"));
  EXPECT_EQ(dotWidth(1), 17);
  show(0);
  EXPECT_EQ(dotWidth(0), 17);
  EXPECT_EQ(primary(), "Continue");
}

}  // namespace

}  // namespace plinkhaven
