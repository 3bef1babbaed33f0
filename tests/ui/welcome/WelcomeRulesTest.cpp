#include "ui/welcome/WelcomeRules.hpp"

#include <gtest/gtest.h>

namespace plinkhaven::ui {
namespace {

TEST(WelcomeRules, PrimaryFollowsPageAndPermission) {
  struct Case {
    int page;
    bool permission;
    std::string_view label;
    WelcomeAction action;
  };
  const Case cases[] = {
      {0, false, "Continue", WelcomeAction::Next},      {0, true, "Continue", WelcomeAction::Next},
      {1, true, "Continue", WelcomeAction::Next},       {1, false, "Enable", WelcomeAction::OpenHelp},
      {2, false, "Get Started", WelcomeAction::Finish}, {2, true, "Get Started", WelcomeAction::Finish},
      {7, false, "Get Started", WelcomeAction::Finish}, {-1, true, "Get Started", WelcomeAction::Finish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " permission " << c.permission);
    const WelcomePrimary primary = welcomePrimary(c.page, c.permission);
    EXPECT_EQ(primary.label, c.label);
    EXPECT_EQ(primary.action, c.action);
  }
}

TEST(WelcomeRules, EveryOtherPageIsDone) {
  EXPECT_EQ(welcomePage(0), WelcomePage::Intro);
  EXPECT_EQ(welcomePage(1), WelcomePage::Permission);
  for (int page : {2, 3, 7, -1}) EXPECT_EQ(welcomePage(page), WelcomePage::Done) << page;
}

TEST(WelcomeRules, PlatformWordsAreReworded) {
  EXPECT_EQ(kWelcomeSubtitle, "Spatial mechanical keyboard\nsounds for your computer.");
  EXPECT_EQ(kPermissionTitle, "Keyboard Access");
  EXPECT_EQ(kPermissionSteps[0],
            "Click \xE2\x80\x9C"
            "Enable\xE2\x80\x9D below");
  EXPECT_EQ(kPermissionSteps[1], "Follow the keyboard access help page that opens");
  EXPECT_EQ(kPermissionSteps[2], "Return here when the help page is done");
  EXPECT_EQ(kDoneText,
            "Plinkhaven lives in your system tray.\nUse the menu to enable sounds and open settings.");
  EXPECT_EQ(kDoneFeatures[0].title, "System Tray");
  EXPECT_EQ(kDoneFeatures[0].symbol, "menubar.rectangle");
}

}  // namespace
}  // namespace plinkhaven::ui
