// The test-only program as a whole process: ending on SIGTERM (a stuck settings write included),
// running without a display (or with one no server answers on), ending cleanly when its X server
// goes away, one instance per session bus, on X with a tray started late, only the icon until it is
// clicked, the settings window inside the screen under a window manager, and out of its task bar
// when asked.
#include "BusService.hpp"
#include "ChildProcess.hpp"
#include "PrivateBus.hpp"
#include "PrivatePulseServer.hpp"
#include "TempDir.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"
#include "settings/SettingsStore.hpp"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace plinkhaven {
namespace {

const std::string kAppId = PLINKHAVEN_FIXTURE_APP_ID;

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The program in a scratch folder: fixture-store/ is its settings folder, home/ its HOME.
class Program {
 public:
  Program(const TempDir& dir, std::vector<std::string> env, std::vector<std::string> args = {}) : dir_(dir) {
    std::filesystem::create_directories(dir / "home" / "runtime");
    std::filesystem::permissions(dir / "home" / "runtime", std::filesystem::perms::owner_all);
    const std::string home = (dir / "home").string();
    // Defaults for what the test did not set: the first entry of a name is the one a program sees.
    for (const std::string& fallback :
         {"HOME=" + home, "XDG_STATE_HOME=" + home + "/state", "XDG_CONFIG_HOME=" + home + "/config",
          "XDG_DATA_HOME=" + home + "/data", "XDG_RUNTIME_DIR=" + home + "/runtime",
          "PULSE_SERVER=unix:" + home + "/no-sound-server",
          "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + home + "/none",
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + home + "/none"}) {
      const std::string name = fallback.substr(0, fallback.find('=') + 1);
      if (std::none_of(env.begin(), env.end(), [&](const std::string& e) { return e.starts_with(name); })) {
        env.push_back(fallback);
      }
    }
    const int err = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> argv{testPath(PLINKHAVEN_FIXTURE_PROGRAM)};
    argv.insert(argv.end(), args.begin(), args.end());
    // The fixture folder is relative: the child's working directory picks it.
    process_ = std::make_unique<ChildProcess>(argv, env, -1, err, dir.path().string());
    ::close(err);
  }

  pid_t pid() const { return process_->pid(); }
  void signal(int number) const { process_->signal(number); }

  /// The exit status once the process ended within `seconds` (the loop runs meanwhile), else nothing.
  std::optional<int> exitWithin(double seconds) {
    if (!QTest::qWaitFor([this] { return process_->poll().has_value(); }, static_cast<int>(seconds * 1000)))
      return std::nullopt;
    return process_->poll();
  }
  /// Whether the program logs within 20 s that its sound engine is ready.
  bool engineReady() {
    return QTest::qWaitFor([this] { return log().find("sound engine ready") != std::string::npos; }, 20000);
  }
  std::string log() const {
    return readAll(dir_.path() / "home" / "state" / "plinkhaven" / "plinkhaven.log");
  }
  std::string stderrText() const { return readAll(dir_.path() / "stderr.txt"); }

 private:
  const TempDir& dir_;
  std::unique_ptr<ChildProcess> process_;
};

class ShellProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "shell_process_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
  }

  void storeSettings(const AppSettings& settings) {
    SettingsStore(dir.path() / "fixture-store").save(settings);
  }

  TempDir dir;
};

TEST_F(ShellProcess, SigtermEndsTheWindowedProgramQuietly) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Program program(dir,
                  {"QT_QPA_PLATFORM=offscreen", "DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  ASSERT_TRUE(program.engineReady()) << "the program logs its start";
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0)) << program.log();
  EXPECT_EQ(program.stderrText(), "");
  EXPECT_FALSE(program.log().empty());
}

// Quick 3D is opened only by a view drawing the switch in 3-D: loading it cost every launch tens of
// milliseconds before main(), and software drawing never needs it. The transfer library is loaded
// only where an update client is made, which a build without update settings never makes: loading
// it stood before the first window.
TEST_F(ShellProcess, TheWindowedProgramStartsWithoutQuick3DOrTheTransferLibrary) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Program program(dir,
                  {"QT_QPA_PLATFORM=offscreen", "DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  ASSERT_TRUE(program.engineReady()) << program.log();
  const std::string maps = readAll("/proc/" + std::to_string(program.pid()) + "/maps");
  EXPECT_NE(maps.find("libQt6Quick.so"), std::string::npos) << "the windowed program";
  for (const char* library : {"libQt6Quick3D", "libQt6ShaderTools", "libcurl"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  }
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0));
}

TEST_F(ShellProcess, WithoutADisplayItRunsHeadless) {
  Program program(dir, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
  ASSERT_TRUE(program.engineReady());
  EXPECT_EQ(program.exitWithin(2.0), std::nullopt) << "still running after 2 s";
  EXPECT_NE(program.log().find("no display"), std::string::npos) << program.log();
  // It became the program without windows, which maps neither the graphics stack nor, as only the
  // windowed program checks for updates, the transfer library.
  std::error_code ec;
  EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(program.pid()) + "/exe", ec).filename(),
            "plinkhaven-fixture-headless");
  const std::string maps = readAll("/proc/" + std::to_string(program.pid()) + "/maps");
  EXPECT_FALSE(maps.empty());
  for (const char* library : {"libcurl", "libQt6Quick", "libQt6Widgets", "libQt6Qml"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  }
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0));
}

TEST_F(ShellProcess, ADisplayWithNoServerRunsHeadless) {
  // A display number no server listens on, as a stale DISPLAY names.
  int number = 4999;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  const std::string display = ":" + std::to_string(number);
  Program program(dir, {"QT_QPA_PLATFORM=", "DISPLAY=" + display, "WAYLAND_DISPLAY="});
  ASSERT_TRUE(program.engineReady()) << program.log() << program.stderrText();
  EXPECT_NE(program.log().find("no display: no X server answers at DISPLAY=" + display), std::string::npos)
      << program.log();
  EXPECT_EQ(program.exitWithin(1.0), std::nullopt) << "still running";
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0));
}

TEST_F(ShellProcess, APlatformThatCannotStartFallsBackAndSaysWhy) {
  XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not be started";
  struct Case {
    std::vector<std::string> env;
    std::string why;
    std::string started;
  };
  const std::vector<Case> cases{
      // A Wayland session whose compositor is gone, and no X server.
      {{"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY=wayland-gone"},
       "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-gone",
       "running without tray or windows"},
      {{"QT_QPA_PLATFORM=nosuchplatform", "DISPLAY=", "WAYLAND_DISPLAY="},
       "the Qt platform plugin 'nosuchplatform' cannot be loaded",
       "running without tray or windows"},
      // X answers: the windows go there.
      {{"QT_QPA_PLATFORM=nosuchplatform", "DISPLAY=" + xvfb.display(), "WAYLAND_DISPLAY="},
       "the Qt platform plugin 'nosuchplatform' cannot be loaded",
       "started xcb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env[0] + " " + c.env[1] + " " + c.env[2]);
    TempDir scratch;
    Program program(scratch, c.env);
    ASSERT_TRUE(program.engineReady()) << program.log() << program.stderrText();
    EXPECT_NE(program.log().find(c.why), std::string::npos) << program.log();
    EXPECT_NE(program.log().find(c.started), std::string::npos) << program.log();
    EXPECT_EQ(program.exitWithin(0.5), std::nullopt) << "still running";
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0)) << program.stderrText();
  }
}

TEST_F(ShellProcess, LosingTheSessionBusLeavesItRunning) {
  auto bus = std::make_unique<PrivateBus>();
  ASSERT_FALSE(bus->address().empty());
  Program program(dir,
                  {"QT_QPA_PLATFORM=offscreen", "DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=" + bus->address()});
  ASSERT_TRUE(program.engineReady());
  bus.reset();  // ends its daemon
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return program.log().find("the session bus went away") != std::string::npos; }, 5000))
      << program.log();
  EXPECT_EQ(program.exitWithin(1.0), std::nullopt) << "still running: " << program.log();
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0));
}

TEST_F(ShellProcess, ASecondLaunchAsksTheFirstToReopen) {
  PrivateBus bus;
  BusService<FakeRunningInstance> first(bus.address(), QString::fromStdString(kAppId), "/");
  ASSERT_TRUE(first.ok());
  Program second(dir, {"QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  EXPECT_EQ(second.exitWithin(5.0), std::optional<int>(0)) << second.log();
  EXPECT_EQ(first.object()->reopens.load(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fixture-store" / "settings.json"));
}

TEST_F(ShellProcess, ANameOwnerThatDoesNotReopenFailsTheLaunch) {
  PrivateBus bus;
  BusService<FakeRunningInstance> squatter(bus.address(), QString::fromStdString(kAppId), "/", false);
  ASSERT_TRUE(squatter.ok());
  Program second(dir, {"QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  EXPECT_EQ(second.exitWithin(8.0), std::optional<int>(1));
}

// Without a sound server the state shows why nothing sounds; the log says the same.
TEST_F(ShellProcess, TheErrorShownForAMissingSoundServerIsLogged) {
  Program program(dir, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
  ASSERT_TRUE(program.engineReady()) << program.log();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return program.log().find("plinkhaven.state: Audio output could not start") != std::string::npos;
      },
      20000))
      << program.log();
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(10.0), std::optional<int>(0));
}

TEST_F(ShellProcess, ReopenBringsTheHiddenIconBack) {
  PrivateBus bus;
  storeSettings(AppSettings{.hideMenuBarIcon = true, .onboardingComplete = true});
  const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen",
                                     "DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
  Program first(dir, env);
  ASSERT_TRUE(first.engineReady());
  Program second(dir, env);
  EXPECT_EQ(second.exitWithin(5.0), std::optional<int>(0));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return SettingsStore(dir.path() / "fixture-store").load().hideMenuBarIcon == false; }, 3000));
  first.signal(SIGTERM);
  EXPECT_EQ(first.exitWithin(2.0), std::optional<int>(0));
}

TEST_F(ShellProcess, TheXServerGoingAwayEndsItCleanly) {
  XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty());
  // With a sound server the engine's threads run while the process ends.
  PrivatePulseServer pulse;
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();
  AppSettings chosen{.volume = 0.37, .onboardingComplete = true};
  storeSettings(chosen);
  std::vector<std::string> env = pulse.environment();
  env.insert(env.end(), {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM="});
  Program program(dir, env);
  ASSERT_TRUE(program.engineReady()) << program.log() << program.stderrText();
  xvfb.kill();
  const std::optional<int> status = program.exitWithin(2.0);
  ASSERT_TRUE(status.has_value()) << "still running 2 s after the X server ended";
  EXPECT_NE(*status, -1) << "died of a signal: " << program.log();
  EXPECT_NE(*status, 0);
  chosen.validate();
  EXPECT_EQ(SettingsStore(dir.path() / "fixture-store").load(), chosen);
  EXPECT_NE(program.log().find("the X server went away"), std::string::npos) << program.log();
}

TEST_F(ShellProcess, SigtermEndsItWhileASettingsWriteIsStuck) {
  PrivateBus bus;
  const AppSettings stored{.hideMenuBarIcon = true, .onboardingComplete = true};
  storeSettings(stored);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::vector<std::string> env{
      "QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=" + bus.address(),
      "LD_PRELOAD=" + testPath(PLINKHAVEN_SLOW_SETTINGS_DISK),
      // The preload stands before a sanitizer runtime, which would refuse to start otherwise.
      std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") +
          "verify_asan_link_order=0"};
  Program first(dir, env);
  ASSERT_TRUE(first.engineReady()) << first.log();
  // A second launch shows the hidden icon again: a settings change, whose write now hangs.
  Program second(dir, {"QT_QPA_PLATFORM=offscreen", "DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  ASSERT_EQ(second.exitWithin(5.0), std::optional<int>(0));
  const auto writing = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "fixture-store")) {
      if (entry.path().filename().string().starts_with("settings.json.tmp-")) return true;
    }
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(writing, 5000)) << "the change is being written";
  first.signal(SIGTERM);
  EXPECT_EQ(first.exitWithin(2.0), std::optional<int>(0)) << first.log();
  AppSettings expected = stored;
  expected.validate();
  EXPECT_EQ(SettingsStore(dir.path() / "fixture-store").load(), expected) << "the old file, whole";
}

/// What `argv` printed on `display`.
std::string toolOutput(const XvfbServer& xvfb, const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  ChildProcess tool(argv, {"DISPLAY=" + xvfb.display()}, fds[1]);
  ::close(fds[1]);
  std::string out;
  char buffer[256];
  ssize_t got = 0;
  while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  tool.wait();
  return out;
}

/// Our visible windows on the display: xdotool's --pid also reports the windows that hold ours,
/// so each one's _NET_WM_PID is checked.
std::vector<std::string> visibleWindows(const XvfbServer& xvfb, pid_t pid) {
  std::vector<std::string> windows;
  std::istringstream lines(
      toolOutput(xvfb, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid), "."}));
  for (std::string window; std::getline(lines, window);) {
    const std::string property = toolOutput(xvfb, {"xprop", "-id", window, "_NET_WM_PID"});
    if (property.find("= " + std::to_string(pid) + "\n") != std::string::npos) windows.push_back(window);
  }
  return windows;
}

/// openbox on `xvfb` with its files in `home`, once it manages the display; null when it does not.
std::unique_ptr<ChildProcess> windowManager(const XvfbServer& xvfb, const std::filesystem::path& home) {
  const std::string folder = home.string();
  auto wm = std::make_unique<ChildProcess>(
      std::vector<std::string>{"openbox"},
      std::vector<std::string>{"DISPLAY=" + xvfb.display(), "HOME=" + folder, "XDG_CONFIG_HOME=" + folder,
                               "XDG_CACHE_HOME=" + folder, "XDG_DATA_HOME=" + folder});
  const bool managing =
      wm->pid() > 0 &&
      QTest::qWaitFor(
          [&] {
            return toolOutput(xvfb, {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") !=
                   std::string::npos;
          },
          10000);
  return managing ? std::move(wm) : nullptr;
}

TEST_F(ShellProcess, AtLoginOnlyTheIconShowsOnceTheTrayStarts) {
  XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty());
  storeSettings(AppSettings{.onboardingComplete = true});
  Program program(dir, {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM="}, {"--login-item"});
  ASSERT_TRUE(program.engineReady());
  QTest::qWait(1000);
  EXPECT_TRUE(visibleWindows(xvfb, program.pid()).empty()) << "no tray yet, no window at login";

  ChildProcess trayer(
      {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"},
      {"DISPLAY=" + xvfb.display()});
  ASSERT_GT(trayer.pid(), 0) << "trayer is installed by scripts/install-deps.sh";
  std::vector<std::string> windows;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (windows = visibleWindows(xvfb, program.pid())).size() == 1; }, 6000))
      << "the icon embeds in the tray that started late";

  ASSERT_TRUE(xvfb.xdotool({"mousemove", "--window", windows[0], "8", "8", "click", "3"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return visibleWindows(xvfb, program.pid()).size() == 2; }, 3000))
      << "right-click opens the menu";
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(2.0), std::optional<int>(0));
}

/// A window's content on screen and the decorations its window manager reports around it.
struct Framed {
  int x = 0, y = 0, width = 0, height = 0;
  int left = 0, right = 0, top = 0, bottom = 0;

  bool inside(int screenWidth, int screenHeight) const {
    return x - left >= 0 && y - top >= 0 && x + width + right <= screenWidth &&
           y + height + bottom <= screenHeight;
  }
  std::string text() const {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
           std::to_string(y) + " framed " + std::to_string(left) + "," + std::to_string(right) + "," +
           std::to_string(top) + "," + std::to_string(bottom);
  }
};

/// Nothing until the window manager has framed `window`.
std::optional<Framed> framed(const XvfbServer& xvfb, const std::string& window) {
  Framed f;
  const std::string extents = toolOutput(xvfb, {"xprop", "-id", window, "_NET_FRAME_EXTENTS"});
  if (std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &f.left, &f.right, &f.top,
                  &f.bottom) != 4) {
    return std::nullopt;
  }
  const std::string info = toolOutput(xvfb, {"xwininfo", "-id", window});
  const auto field = [&](const std::string& name, int& value) {
    const auto at = info.find(name + ":");
    return at != std::string::npos && std::sscanf(info.c_str() + at + name.size() + 1, "%d", &value) == 1;
  };
  if (!field("Absolute upper-left X", f.x) || !field("Absolute upper-left Y", f.y) ||
      !field("Width", f.width) || !field("Height", f.height)) {
    return std::nullopt;
  }
  return f;
}

struct PlacementCase {
  const char* name;
  /// Xvfb's screen, and its size again.
  const char* screen;
  int width;
  int height;
  /// The window-frames.json found at start, if any.
  const char* savedFrames;
};

class SettingsPlacement : public ShellProcess, public ::testing::WithParamInterface<PlacementCase> {};

// Under a window manager that draws a title bar: the whole frame on screen from the first start,
// and the frame saved on closing inside it too, whatever the screen and the saved frame.
TEST_P(SettingsPlacement, TheFramedWindowOpensAndIsSavedInsideTheScreen) {
  const PlacementCase& c = GetParam();
  XvfbServer xvfb(c.screen);
  ASSERT_FALSE(xvfb.display().empty());
  const std::unique_ptr<ChildProcess> wm = windowManager(xvfb, dir / "wm");
  ASSERT_TRUE(wm) << "openbox, installed by scripts/install-deps.sh, manages the display";
  storeSettings(AppSettings{.onboardingComplete = true});
  const std::filesystem::path frames = dir / "fixture-store" / "window-frames.json";
  if (c.savedFrames != nullptr) std::ofstream(frames) << c.savedFrames;

  Program program(dir, {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM="});
  std::vector<std::string> windows;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (windows = visibleWindows(xvfb, program.pid())).size() == 1; }, 20000))
      << "the settings window opens\n"
      << program.log() << program.stderrText();
  std::optional<Framed> shown;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        shown = framed(xvfb, windows[0]);
        return shown && shown->top > 0 && shown->inside(c.width, c.height);
      },
      10000))
      << (shown ? shown->text() : "never framed");

  ASSERT_TRUE(shown.has_value());
  // What task bars match the window to the launcher by (its StartupWMClass) and the icon they show,
  // which follows the first window's first frame: the window may be framed before it has drawn.
  EXPECT_NE(toolOutput(xvfb, {"xprop", "-id", windows[0], "WM_CLASS"}).find(", \"Plinkhaven\"\n"),
            std::string::npos);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return toolOutput(xvfb, {"xprop", "-notype", "-id", windows[0], "_NET_WM_ICON"})
                   .find("Icon (16 x 16)") != std::string::npos;
      },
      5000));
  EXPECT_EQ(toolOutput(xvfb, {"xprop", "-id", windows[0], "_NET_WM_STATE"}).find("SKIP_TASKBAR"),
            std::string::npos)
      << "shown in the task bar by default";

  // Closed as a user would (openbox's Alt+F4): the window hides and its frame is saved.
  ASSERT_TRUE(xvfb.xdotool({"windowactivate", "--sync", windows[0]}));
  ASSERT_TRUE(xvfb.xdotool({"key", "alt+F4"}));
  Framed saved = *shown;
  const auto savedInside = [&] {
    const nlohmann::json file = nlohmann::json::parse(readAll(frames), nullptr, false);
    if (!file.is_object() || !file.contains("settings")) return false;
    const nlohmann::json& kept = file["settings"];
    saved.x = kept.value("x", -1);
    saved.y = kept.value("y", -1);
    saved.width = kept.value("width", 0);
    saved.height = kept.value("height", 0);
    return saved.inside(c.width, c.height);
  };
  EXPECT_TRUE(QTest::qWaitFor(savedInside, 10000)) << saved.text();
  EXPECT_GE(saved.width, 880);
  EXPECT_GE(saved.height, 620);
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(5.0), std::optional<int>(0)) << program.log() << program.stderrText();
}

// "Show in task bar" off: the window manager is asked to leave the window out of the task bar.
TEST_F(ShellProcess, WithoutATaskBarEntryTheWindowAsksToSkipIt) {
  XvfbServer xvfb;
  ASSERT_FALSE(xvfb.display().empty());
  const std::unique_ptr<ChildProcess> wm = windowManager(xvfb, dir / "wm");
  ASSERT_TRUE(wm) << "openbox, installed by scripts/install-deps.sh, manages the display";
  storeSettings(AppSettings{.showInDock = false, .onboardingComplete = true});
  Program program(dir, {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM="});
  std::vector<std::string> windows;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (windows = visibleWindows(xvfb, program.pid())).size() == 1; }, 20000))
      << program.log() << program.stderrText();
  std::string state;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        state = toolOutput(xvfb, {"xprop", "-id", windows[0], "_NET_WM_STATE"});
        return state.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos;
      },
      5000))
      << state;
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(5.0), std::optional<int>(0)) << program.log() << program.stderrText();
}

struct SmallScreenCase {
  const char* name;
  const char* screen;
  int width;
  int height;
  /// QT_SCALE_FACTOR; empty for none.
  const char* scale;
  /// Not onboarded: the welcome window opens instead of the settings window.
  bool welcome;
};

class SmallScreen : public ShellProcess, public ::testing::WithParamInterface<SmallScreenCase> {};

// A netbook's screen, and a small one at a fractional scale: the window that opens at launch, title
// bar and all, lies inside the screen.
TEST_P(SmallScreen, TheWindowOpensWhollyInsideTheScreen) {
  const SmallScreenCase& c = GetParam();
  XvfbServer xvfb(c.screen);
  ASSERT_FALSE(xvfb.display().empty());
  const std::unique_ptr<ChildProcess> wm = windowManager(xvfb, dir / "wm");
  ASSERT_TRUE(wm) << "openbox, installed by scripts/install-deps.sh, manages the display";
  storeSettings(AppSettings{.onboardingComplete = !c.welcome});

  std::vector<std::string> env{"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM="};
  if (*c.scale != '\0') env.push_back(std::string("QT_SCALE_FACTOR=") + c.scale);
  Program program(dir, env);
  std::vector<std::string> windows;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (windows = visibleWindows(xvfb, program.pid())).size() == 1; }, 20000))
      << program.log() << program.stderrText();
  const std::string title = toolOutput(xvfb, {"xprop", "-id", windows[0], "WM_NAME"});
  EXPECT_NE(title.find(c.welcome ? "\"Welcome to Plinkhaven\"" : "\"Plinkhaven\""), std::string::npos)
      << title;
  std::optional<Framed> shown;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        shown = framed(xvfb, windows[0]);
        return shown && shown->top > 0 && shown->inside(c.width, c.height);
      },
      10000))
      << (shown ? shown->text() : "never framed");
  program.signal(SIGTERM);
  EXPECT_EQ(program.exitWithin(5.0), std::optional<int>(0)) << program.log() << program.stderrText();
}

void PrintTo(const SmallScreenCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Screens, SmallScreen,
    ::testing::Values(SmallScreenCase{"NetbookSettings", "1024x600x24", 1024, 600, "", false},
                      SmallScreenCase{"NetbookWelcome", "1024x600x24", 1024, 600, "", true},
                      SmallScreenCase{"ScaledSettings", "1280x720x24", 1280, 720, "1.25", false},
                      SmallScreenCase{"ScaledWelcome", "1280x720x24", 1280, 720, "1.25", true}),
    [](const ::testing::TestParamInfo<SmallScreenCase>& info) { return std::string(info.param.name); });

/// The case's name in the test's name.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsPlacement,
    ::testing::Values(PlacementCase{"FirstStart", "1280x800x24", 1280, 800, nullptr},
                      PlacementCase{"LowScreen", "1024x768x24", 1024, 768, nullptr},
                      PlacementCase{"HugeSavedFrame", "1280x800x24", 1280, 800,
                                    R"({"settings":{"x":0,"y":0,"width":40000,"height":40000}})"},
                      PlacementCase{"SavedFrameBelowTheScreen", "1280x800x24", 1280, 800,
                                    R"({"settings":{"x":300,"y":500,"width":980,"height":700}})"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plinkhaven
