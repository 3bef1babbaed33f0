// Fixture mode through the shell: the replay's snapshot files, the QA commands, the first welcome page.
#include "ShellHarness.hpp"

#include "shell/FixtureRules.hpp"

#include <fstream>
#include <sstream>

namespace plinkhaven {
namespace {

class FixtureModeTest : public ShellHarness {
 protected:
  void SetUp() override {
    ShellHarness::SetUp();
    fixture = folder;
  }

  nlohmann::json snapshot(const std::string& name) const {
    std::ifstream file(folder / name);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
};

TEST_F(FixtureModeTest, ReplayWritesThreeSnapshots) {
  store(AppSettings{.onboardingComplete = true});
  launch();
  EXPECT_FALSE(state->input().captureInstalled()) << "no global capture in fixture mode";
  ASSERT_TRUE(shown(delegate->settingsWindow()));
  delegate->run(MenuCommand::ReplayFixture);
  EXPECT_FALSE(delegate->settingsWindow()->isVisible()) << "the settings window would cover the overlays";
  main.advance(10);

  const nlohmann::json first = snapshot("overlay-keyboard-column-1s.json");
  EXPECT_EQ(first["held"], nlohmann::json({0, 1, 36, 40, 49, 55}));
  EXPECT_EQ(first["recent"], nlohmann::json({0, 1, 49, 55, 40, 36}));
  EXPECT_EQ(first["combo"], 6);
  EXPECT_EQ(first["seconds"], 1.0);
  EXPECT_EQ(first["frame"], "none");
  EXPECT_EQ(first.size(), 10u);
  EXPECT_EQ(snapshot("overlay-keyboard-column-4s.json")["held"], nlohmann::json::array());
  EXPECT_TRUE(snapshot("overlay-keyboard-column-9s.json").is_object());
  EXPECT_TRUE(state->settings().enabled) << "the Command press never toggled sounds";

  std::ifstream file(folder / "overlay-keyboard-column-1s.json");
  std::string firstLine;
  std::getline(file, firstLine);
  std::getline(file, firstLine);
  EXPECT_EQ(firstLine, "  \"bezelVisible\": false,") << "pretty-printed with sorted keys";
}

TEST_F(FixtureModeTest, ReplayWithSoundsOffChangesNothing) {
  store(AppSettings{.enabled = false, .onboardingComplete = true});
  launch();
  delegate->replayFixture();
  main.advance(10);
  const nlohmann::json first = snapshot("overlay-keyboard-column-1s.json");
  EXPECT_EQ(first["held"], nlohmann::json::array());
  EXPECT_EQ(first["recent"], nlohmann::json::array());
  EXPECT_EQ(first["combo"], 0);
}

TEST_F(FixtureModeTest, OpenStatusMenuClicksTheIcon) {
  launch();
  EXPECT_EQ(delegate->menu().actions().size(), 12);
  delegate->run(MenuCommand::OpenStatusFixture);
  EXPECT_NE(delegate->popover(), nullptr);
  delegate->toggleStatusPopover();

  state->updateSettings([](AppSettings& s) { s.hideMenuBarIcon = true; });
  ASSERT_TRUE(waitFor([&] { return !delegate->statusItem().exists(); }));
  delegate->run(MenuCommand::OpenStatusFixture);
  EXPECT_EQ(delegate->popover(), nullptr) << "no icon, no click";
}

TEST_F(FixtureModeTest, WelcomeStartsOnThePageOfTheFile) {
  std::ofstream(folder / "welcome-page.txt") << " 2\n";
  launch();
  ASSERT_NE(delegate->welcomeWindow(), nullptr);
  EXPECT_EQ(delegate->welcomeWindow()->rootObject()->property("initialPage").toInt(), 2);
  std::ofstream(folder / "welcome-page.txt") << "word";
  delegate->showWelcome();
  EXPECT_EQ(delegate->welcomeWindow()->rootObject()->property("initialPage").toInt(), 0);
}

}  // namespace
}  // namespace plinkhaven
