// The shell's Qt-free rules, case by case.
#include "TempDir.hpp"
#include "common/ManualQueue.hpp"
#include "shell/ExecutablePath.hpp"
#include "shell/FixtureReplay.hpp"
#include "shell/FixtureRules.hpp"
#include "shell/FramePlacement.hpp"
#include "shell/FrontEnd.hpp"
#include "shell/HeadlessProgram.hpp"
#include "shell/LaunchPresentation.hpp"
#include "shell/MainMenu.hpp"
#include "shell/QuickBackend.hpp"
#include "shell/xdg/DesktopEntry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace plinkhaven {
namespace {

TEST(ShellRules, FrontEnd) {
  enum class Server { Answers, Silent };
  struct Case {
    std::optional<std::string> qpa, display, wayland;
    Server server;
    FrontEnd expected;
    std::string platform;
    /// Found in the reason when headless, in the fallback note when windowed; empty: no note.
    std::string why = {};
    Server compositor = Server::Silent;
    /// Platform plugins that load; the others are missing.
    std::vector<std::string> plugins = {"xcb", "offscreen", "wayland"};
  };
  const std::string noPlugin = "the Qt platform plugin 'wayland' cannot be loaded (not installed)";
  const std::vector<Case> cases{
      {"offscreen", ":1", {}, Server::Answers, FrontEnd::Windowed, ""},
      {"xcb", std::nullopt, {}, Server::Answers, FrontEnd::Windowed, ""},
      {std::nullopt, ":0", {}, Server::Answers, FrontEnd::Windowed, "xcb"},
      {"", ":0", {}, Server::Answers, FrontEnd::Windowed, "xcb"},
      {std::nullopt, std::nullopt, {}, Server::Answers, FrontEnd::Headless, ""},
      {"", "", "", Server::Answers, FrontEnd::Headless, ""},
      // A stale DISPLAY: no server there, as after an ssh session or an autostart that raced X.
      {std::nullopt,
       ":4999",
       {},
       Server::Silent,
       FrontEnd::Headless,
       "",
       "no X server answers at DISPLAY=:4999"},
      {"xcb", ":4999", {}, Server::Silent, FrontEnd::Headless, "", "no X server answers at DISPLAY=:4999"},
      {"offscreen", ":4999", {}, Server::Silent, FrontEnd::Windowed, ""},
      // XWayland is preferred where it runs: overlays need it.
      {std::nullopt, ":0", "wayland-0", Server::Answers, FrontEnd::Windowed, "xcb", "", Server::Answers},
      // A Wayland session without XWayland starts natively.
      {std::nullopt, std::nullopt, "wayland-0", Server::Silent, FrontEnd::Windowed, "wayland", "",
       Server::Answers},
      {std::nullopt, std::nullopt, "wayland-9", Server::Silent, FrontEnd::Headless, "",
       "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9"},
      {std::nullopt,
       std::nullopt,
       "wayland-0",
       Server::Silent,
       FrontEnd::Headless,
       "",
       noPlugin,
       Server::Answers,
       {"xcb"}},
      // The platform asked for does not load: X where it answers, else headless, and why.
      {"wayland",
       ":0",
       "wayland-0",
       Server::Answers,
       FrontEnd::Windowed,
       "xcb",
       noPlugin,
       Server::Answers,
       {"xcb"}},
      {"wayland",
       std::nullopt,
       "wayland-0",
       Server::Answers,
       FrontEnd::Headless,
       "",
       noPlugin,
       Server::Answers,
       {"xcb"}},
      {"wayland", ":0", "wayland-9", Server::Answers, FrontEnd::Windowed, "xcb",
       "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9"},
      {"nosuch:option=1",
       ":0",
       {},
       Server::Answers,
       FrontEnd::Windowed,
       "xcb",
       "the Qt platform plugin 'nosuch' cannot be loaded (not installed)"},
      // A list is tried in order; a later entry that can start is set alone.
      {"wayland;xcb", ":0", "wayland-9", Server::Answers, FrontEnd::Windowed, "xcb",
       "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-9"},
      {"wayland;xcb", ":0", "wayland-0", Server::Answers, FrontEnd::Windowed, "", "", Server::Answers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qpa.value_or("<unset>") + " " + c.display.value_or("<unset>") + " " +
                 c.wayland.value_or("<unset>"));
    std::string asked = "<not asked>";
    const FrontEndChoice choice = chooseFrontEnd(
        {c.qpa, c.display, c.wayland},
        {.xServerAnswers =
             [&](const std::string& display) {
               asked = display;
               return c.server == Server::Answers;
             },
         .waylandAnswers = [&](const std::string&) { return c.compositor == Server::Answers; },
         .pluginProblem = [&](const std::string& plugin) -> std::string {
           return std::find(c.plugins.begin(), c.plugins.end(), plugin) != c.plugins.end() ? ""
                                                                                           : "not installed";
         }});
    EXPECT_EQ(choice.frontEnd, c.expected);
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.reason.empty(), c.expected == FrontEnd::Windowed);
    if (choice.platform == "xcb") {
      EXPECT_EQ(asked, c.display.value_or("")) << "the display Qt will open";
    }
    const std::string& note = c.expected == FrontEnd::Windowed ? choice.fallback : choice.reason;
    if (c.why.empty()) {
      EXPECT_EQ(choice.fallback, "");
    } else {
      EXPECT_NE(note.find(c.why), std::string::npos) << note;
    }
  }
}

TEST(ShellRules, HeadlessProgram) {
  EXPECT_EQ(headlessProgramPath("/usr/bin/plinkhaven"), "/usr/libexec/plinkhaven-headless");
  EXPECT_EQ(headlessProgramPath("/b/tests/plinkhaven-fixture"), "/b/libexec/plinkhaven-fixture-headless");

  // A program that cannot be started says which and why, and leaves nothing in the environment.
  char program[] = "plinkhaven";
  char* argv[] = {program, nullptr};
  const std::string failure = execHeadlessProgram("/nonexistent/bin/plinkhaven", argv,
                                                  {.reason = "r", .launcher = "/bin/p", .failure = {}});
  EXPECT_NE(failure.find("/nonexistent/libexec/plinkhaven-headless"), std::string::npos) << failure;
  EXPECT_EQ(std::getenv("PLINKHAVEN_LAUNCHER"), nullptr);
  EXPECT_EQ(std::getenv("PLINKHAVEN_HEADLESS_REASON"), nullptr);

  // What the launcher hands over is taken out of the environment, for nothing started later.
  ::setenv("PLINKHAVEN_LAUNCHER", "/usr/bin/plinkhaven", 1);
  ::setenv("PLINKHAVEN_HEADLESS_REASON", "no display: DISPLAY is not set", 1);
  const HeadlessStart handed = takeHeadlessStart("/usr/libexec/plinkhaven-headless");
  EXPECT_EQ(handed.launcher, "/usr/bin/plinkhaven");
  EXPECT_EQ(handed.reason, "no display: DISPLAY is not set");
  EXPECT_EQ(std::getenv("PLINKHAVEN_LAUNCHER"), nullptr);
  EXPECT_EQ(std::getenv("PLINKHAVEN_HEADLESS_REASON"), nullptr);

  // Started directly, it is its own launcher.
  const HeadlessStart direct = takeHeadlessStart("/usr/libexec/plinkhaven-headless");
  EXPECT_EQ(direct.launcher, "/usr/libexec/plinkhaven-headless");
  EXPECT_FALSE(direct.reason.empty());
}

TEST(ShellRules, QuickBackend) {
  using enum QuickBackend;
  const std::optional<std::string> unset;
  struct Case {
    std::optional<std::string> quick, rhi, alwaysSoftware;
    bool renderNode;
    QuickBackend expected;
    std::string reasonHas;
  };
  const std::vector<Case> cases{
      {unset, unset, unset, true, Default, "default"},
      {unset, unset, unset, false, Software, "no GPU render node"},
      {"", "", "", false, Software, "no GPU render node"},
      {unset, unset, "1", true, Software, "LIBGL_ALWAYS_SOFTWARE"},
      {unset, unset, "true", true, Software, "LIBGL_ALWAYS_SOFTWARE"},
      // The driver's false words do not ask for software.
      {unset, unset, "0", true, Default, "default"},
      {unset, unset, "No", true, Default, "default"},
      {unset, unset, "FALSE", true, Default, "default"},
      // The user's own choice stands, whatever the machine has.
      {"opengl", unset, unset, false, Default, "QT_QUICK_BACKEND=opengl"},
      {"software", unset, unset, true, Default, "QT_QUICK_BACKEND=software"},
      {unset, "opengl", "1", false, Default, "QSG_RHI_BACKEND=opengl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quick.value_or("<unset>") + " " + c.rhi.value_or("<unset>") + " " +
                 c.alwaysSoftware.value_or("<unset>") + (c.renderNode ? " node" : " no node"));
    const QuickBackendChoice choice = chooseQuickBackend({c.quick, c.rhi, c.alwaysSoftware, c.renderNode});
    EXPECT_EQ(choice.backend, c.expected);
    EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << choice.reason;
  }
}

TEST(ShellRules, OpenGLOnTheSoftwareRasteriserDrawsEveryWindowOnTheMainThread) {
  const std::optional<std::string> unset;
  struct Case {
    std::optional<std::string> quick, rhi, alwaysSoftware;
    bool renderNode;
    std::optional<std::string> loop;
    bool basic;
  };
  const std::vector<Case> cases{
      {unset, "opengl", unset, false, unset, true},
      {unset, "OpenGL", "1", true, unset, true},
      {"rhi", unset, unset, false, unset, true},
      {"opengl", unset, unset, false, unset, true},
      // A GPU renders, or OpenGL is not what draws.
      {unset, "opengl", unset, true, unset, false},
      {unset, "opengl", "0", true, unset, false},
      {unset, "vulkan", unset, false, unset, false},
      {"software", unset, unset, false, unset, false},
      {unset, unset, unset, false, unset, false},  // the software renderer is chosen
      // The user's own loop stands.
      {unset, "opengl", unset, false, "threaded", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quick.value_or("<unset>") + " " + c.rhi.value_or("<unset>") + " " +
                 c.alwaysSoftware.value_or("<unset>") + (c.renderNode ? " node " : " no node ") +
                 c.loop.value_or("<unset>"));
    const QuickBackendChoice choice =
        chooseQuickBackend({c.quick, c.rhi, c.alwaysSoftware, c.renderNode, c.loop});
    EXPECT_EQ(choice.basicRenderLoop, c.basic);
    EXPECT_EQ(choice.reason.find("render loop: basic") != std::string::npos, c.basic) << choice.reason;
  }
}

TEST(ShellRules, RenderNodePresent) {
  const TempDir dri;
  EXPECT_FALSE(renderNodePresent(dri / "missing"));
  std::ofstream(dri / "card0");
  std::ofstream(dri / "renderD");
  EXPECT_FALSE(renderNodePresent(dri.path())) << "a display-only card renders nothing";
  std::ofstream(dri / "renderD128");
  EXPECT_TRUE(renderNodePresent(dri.path()));
}

TEST(ShellRules, LaunchPresentation) {
  EXPECT_EQ(choosePresentation(false, false), LaunchPresentation::Welcome);
  EXPECT_EQ(choosePresentation(true, false), LaunchPresentation::Settings);
  EXPECT_EQ(choosePresentation(false, true), LaunchPresentation::Quiet);
  EXPECT_EQ(choosePresentation(true, true), LaunchPresentation::Quiet);

  const char* login[] = {"plinkhaven", "--login-item"};
  const char* prefixed[] = {"plinkhaven", "--login-item=1", "--login-items"};
  const char* asProgram[] = {"--login-item"};
  EXPECT_TRUE(launchedAtLogin(2, login));
  EXPECT_FALSE(launchedAtLogin(3, prefixed));
  EXPECT_FALSE(launchedAtLogin(1, asProgram)) << "the program's own path is not an option";
}

std::vector<std::string> titles(const std::vector<MenuEntry>& entries) {
  std::vector<std::string> out;
  for (const MenuEntry& e : entries)
    out.push_back(e.separator() ? "-" : std::string(e.title) + (e.key ? std::string(" ^") + e.key : ""));
  return out;
}

TEST(ShellRules, MainMenu) {
  EXPECT_EQ(titles(mainMenuEntries(false)),
            (std::vector<std::string>{"About Plinkhaven", "Check for Updates…", "-", "Quick Controls… ^1",
                                      "Settings… ^,", "Sound Playground… ^2", "Shape Your Sound… ^3", "-",
                                      "Quit Plinkhaven ^q"}));
  EXPECT_EQ(titles(mainMenuEntries(true)),
            (std::vector<std::string>{"About Plinkhaven", "Check for Updates…", "-", "Quick Controls… ^1",
                                      "Settings… ^,", "Sound Playground… ^2", "Shape Your Sound… ^3", "-",
                                      "QA: Replay visualizer fixture ^4", "QA: Open status menu ^5", "-",
                                      "Quit Plinkhaven ^q"}));
  const auto fixture = mainMenuEntries(true);
  EXPECT_EQ(fixture[8].command, MenuCommand::ReplayFixture);
  EXPECT_EQ(fixture[9].command, MenuCommand::OpenStatusFixture);
  EXPECT_EQ(fixture.back().command, MenuCommand::Quit);
}

TEST(ShellRules, DesktopExecArgument) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/usr/bin/plinkhaven", "/usr/bin/plinkhaven"},
      {"/opt/My Apps/plinkhaven", R"("/opt/My Apps/plinkhaven")"},
      {R"(/tmp/a"b)", R"("/tmp/a\\"b")"},
      {"/tmp/100%", "/tmp/100%%"},
      {"/tmp/$HOME", R"("/tmp/\\$HOME")"},
      {R"(/tmp/back\slash)", R"("/tmp/back\\\\slash")"},
      {"/tmp/`x`", R"("/tmp/\\`x\\`")"},
      {"/tmp/50% off", R"("/tmp/50%% off")"},
      {"", R"("")"},
  };
  for (const auto& [argument, expected] : cases)
    EXPECT_EQ(desktopExecArgument(argument), expected) << argument;
}

TEST(ShellRules, DeletedSuffixAndEntry) {
  EXPECT_EQ(stripDeletedSuffix("/usr/bin/plinkhaven (deleted)"), "/usr/bin/plinkhaven");
  EXPECT_EQ(stripDeletedSuffix("/usr/bin/plinkhaven"), "/usr/bin/plinkhaven");
  EXPECT_EQ(stripDeletedSuffix(" (deleted)"), " (deleted)") << "nothing would be left";

  const std::string entry = autostartEntry("/opt/Plink Haven/plinkhaven", "com.example.App");
  EXPECT_NE(entry.find("\nExec=\"/opt/Plink Haven/plinkhaven\" --login-item\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=com.example.App\n"), std::string::npos);
  // The launcher's template, filled for login: the same name and categories, hidden from menus.
  EXPECT_TRUE(entry.starts_with("[Desktop Entry]\nType=Application\nName=Plinkhaven\n")) << entry;
  EXPECT_NE(entry.find("\nCategories="), std::string::npos);
  EXPECT_TRUE(entry.ends_with("\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n")) << entry;
  EXPECT_EQ(entry.find('@'), std::string::npos) << "a placeholder is left: " << entry;
  EXPECT_NE(
      autostartEntry("/opt/@APP_ID@/plinkhaven", "a@b").find("Exec=/opt/@APP_ID@/plinkhaven --login-item\n"),
      std::string::npos)
      << "a filled value is not filled again";
  EXPECT_TRUE(autostartEnabled(entry));
  EXPECT_FALSE(autostartEnabled(entry + "Hidden=true\n"));
  EXPECT_FALSE(autostartEnabled("[Desktop Entry]\nX-GNOME-Autostart-enabled = false\n"));
  EXPECT_TRUE(autostartEnabled("[Desktop Entry]\nHidden=false\n[Desktop Action x]\nHidden=true\n"));
}

TEST(ShellRules, WelcomePage) {
  const std::vector<std::pair<std::string, int>> cases{
      {" 2\n", 2},
      {"7", 2},
      {"-1", 0},
      {"+1", 1},
      {"1", 1},
      {"0", 0},
      {"word", 0},
      {"", 0},
      {"1 2", 0},
      {"+-1", 0},
      {"--1", 0},
      {"+", 0},
      {"-", 0},
      {"1.0", 0},
      {"0x1", 0},
      {"99999999999999999999", 0},
      {"9223372036854775807", 2},
      {"-9223372036854775808", 0},
  };
  for (const auto& [text, page] : cases) EXPECT_EQ(parseWelcomePage(text), page) << '"' << text << '"';
}

TEST(ShellRules, FixtureDirectory) {
  const std::filesystem::path cwd = "/work/run";
  EXPECT_EQ(fixtureDirectory({{"ChimeDeskQAStore", "/tmp/qa"}}, cwd), std::filesystem::path("/tmp/qa"));
  EXPECT_EQ(fixtureDirectory({{"ChimeDeskQAStore", "fixture-store"}}, cwd),
            std::filesystem::path("/work/run/fixture-store"));
  for (const nlohmann::json& info :
       {nlohmann::json{{"ChimeDeskQAStore", 3}}, nlohmann::json{{"ChimeDeskQAStore", true}},
        nlohmann::json{{"ChimeDeskQAStore", ""}}, nlohmann::json::object(), nlohmann::json()}) {
    EXPECT_EQ(fixtureDirectory(info, cwd), std::nullopt) << info.dump();
  }
}

TEST(ShellRules, RestoreFrame) {
  const std::vector<FrameRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const FrameSize initial{980, 780};
  const FrameSize minimum{880, 620};
  struct Case {
    std::optional<FrameRect> saved;
    FrameRect expected;
  };
  const std::vector<Case> cases{
      {std::nullopt, {470, 150, 980, 780}},
      {FrameRect{100, 50, 1000, 700}, {100, 50, 1000, 700}},
      {FrameRect{2000, 10, 900, 640}, {2000, 10, 900, 640}},
      {FrameRect{100, 50, 400, 300}, {100, 50, 880, 620}},
      {FrameRect{5000, 5000, 1000, 700}, {460, 190, 1000, 700}},
      {FrameRect{-3000, 0, 400, 300}, {520, 230, 880, 620}},
  };
  for (const Case& c : cases) EXPECT_EQ(restoreFrame(c.saved, initial, minimum, {}, screens), c.expected);
}

// Placed by the outer frame: a title bar of 22 px and 4 px borders, as a window manager draws them.
TEST(ShellRules, RestoreFrameKeepsTheDecoratedFrameOnItsScreen) {
  const FrameSize initial{980, 780};
  const FrameSize minimum{880, 620};
  const FrameMargins decorated{4, 22, 4, 4};
  const std::vector<FrameRect> laptop{{0, 0, 1280, 800}};
  const std::vector<FrameRect> low{{0, 0, 1024, 768}};
  const std::vector<FrameRect> tiny{{0, 0, 800, 600}};
  const std::vector<FrameRect> netbook{{0, 24, 1024, 576}};
  const std::vector<FrameRect> pair{{0, 0, 1920, 1080}, {1920, 200, 1280, 800}};
  const std::vector<FrameRect> panelTop{{0, 24, 1280, 776}};
  const std::vector<FrameRect> none{{0, 0, 0, 0}};
  struct Case {
    const char* what;
    std::vector<FrameRect> screens;
    std::optional<FrameRect> saved;
    FrameRect expected;
  };
  const std::vector<Case> cases{
      {"centred, shrunk to the height", laptop, std::nullopt, {150, 22, 980, 774}},
      {"a lower screen shrinks it further", low, std::nullopt, {22, 22, 980, 742}},
      {"below the panel", panelTop, std::nullopt, {150, 46, 980, 750}},
      {"a screen below the minimum: shrunk to fill it", tiny, std::nullopt, {4, 22, 792, 574}},
      {"a netbook under a panel: the minimum height follows the screen",
       netbook,
       std::nullopt,
       {22, 46, 980, 550}},
      {"a netbook: a saved frame of the minimum shrinks to the screen",
       netbook,
       FrameRect{0, 0, 880, 620},
       {4, 46, 880, 550}},
      {"a saved frame that fits stays", laptop, FrameRect{100, 60, 900, 650}, {100, 60, 900, 650}},
      {"its title bar above the screen", laptop, FrameRect{100, 0, 900, 650}, {100, 22, 900, 650}},
      {"hanging below the screen", laptop, FrameRect{300, 500, 980, 700}, {296, 96, 980, 700}},
      {"hanging off the right", laptop, FrameRect{1000, 60, 980, 700}, {296, 60, 980, 700}},
      {"larger than the screen", laptop, FrameRect{0, 0, 40000, 40000}, {4, 22, 1272, 774}},
      {"near the int range",
       laptop,
       FrameRect{-1000000000, -1000000000, 1000000500, 1000000500},
       {4, 22, 1272, 774}},
      {"on the second screen, kept there", pair, FrameRect{2500, 900, 1000, 700}, {2196, 296, 1000, 700}},
      {"straddling: the screen it overlaps most",
       pair,
       FrameRect{1700, 300, 900, 650},
       {1924, 300, 900, 650}},
      {"meeting no screen: centred, its size kept",
       pair,
       FrameRect{-5000, 0, 1000, 700},
       {460, 199, 1000, 700}},
      {"huge and away from every screen", laptop, FrameRect{100000, 0, 40000, 40000}, {4, 22, 1272, 774}},
      {"no usable screen: the saved frame is ignored",
       none,
       FrameRect{0, 0, 40000, 40000},
       {4, 22, 980, 780}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restoreFrame(c.saved, initial, minimum, decorated, c.screens), c.expected) << c.what;
  }
}

// The least size the window manager is told: the minimum, as far as the framed window fits the screen.
TEST(ShellRules, FitMinimum) {
  const FrameSize minimum{880, 620};
  const FrameMargins decorated{4, 22, 4, 4};
  const struct {
    FrameRect area;
    FrameSize expected;
  } cases[] = {
      {{0, 0, 1280, 800}, {880, 620}},
      {{0, 24, 1024, 576}, {880, 550}},
      {{0, 0, 800, 600}, {792, 574}},
      {{0, 0, 0, 0}, {1, 1}},
  };
  for (const auto& c : cases) {
    const FrameSize fitted = fitMinimum(minimum, decorated, c.area);
    EXPECT_EQ(fitted.width, c.expected.width) << c.area.width << "x" << c.area.height;
    EXPECT_EQ(fitted.height, c.expected.height) << c.area.width << "x" << c.area.height;
  }
}

TEST(ShellRules, SnapshotNameAndContent) {
  EXPECT_EQ(fixtureSnapshotName("keyboard", "column", 1), "overlay-keyboard-column-1s.json");
  EXPECT_EQ(fixtureSnapshotName("combo", "row", 9), "overlay-combo-row-9s.json");

  const std::vector<uint16_t> held{55, 0, 36};
  const std::vector<uint16_t> recent{0, 1, 49};
  const nlohmann::json overlays{{"visible", false}, {"frame", "none"}, {"combo", 99}};
  const nlohmann::json snapshot = fixtureSnapshot(overlays, 4, 3, held, recent);
  EXPECT_EQ(snapshot.dump(),
            R"({"combo":3,"frame":"none","held":[0,36,55],"recent":[0,1,49],"seconds":4.0,"visible":false})");
}

TEST(ShellRules, ReplaySchedule) {
  ManualQueue main;
  const double start = main.now();
  const auto at = [&] {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", main.now() - start);
    return std::string(text);
  };
  std::vector<std::string> log;
  auto steps = std::make_shared<FixtureReplaySteps>();
  steps->key = [&](uint16_t code, bool down, uint64_t flags) {
    log.push_back(at() + (down ? " down " : " up ") + std::to_string(code) + (flags ? " cmd" : ""));
  };
  steps->snapshot = [&](int seconds) { log.push_back(at() + " snap " + std::to_string(seconds)); };
  scheduleFixtureReplay(main, steps);
  main.advance(3.0);
  EXPECT_EQ(log, (std::vector<std::string>{"0.00 down 0", "0.12 down 1", "0.24 down 49", "0.36 down 55 cmd",
                                           "0.48 down 40", "0.60 down 36", "1.00 snap 1", "2.50 up 0",
                                           "2.62 up 1", "2.74 up 49", "2.86 up 55", "2.98 up 40"}));
  log.clear();
  steps.reset();
  main.advance(10.0);
  EXPECT_TRUE(log.empty()) << "nothing runs once the delegate is gone";
}

}  // namespace
}  // namespace plinkhaven
