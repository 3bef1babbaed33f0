// The program's way out on a busy machine: every core kept busy by stress-ng, as when many test
// groups run at once. Sounds switched off by the on/off shortcut just before are on disk whatever
// ends the program (its X server killed, or frozen and a SIGTERM sent), it is gone within 2 s and
// ends by its own exit, never a crash; and with a hand-grown settings file of 3.5 MB it listens for
// keys within 3 s of its start.
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"
#include "settings/SettingsStore.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace plinkhaven {

namespace {

constexpr double kQuitSeconds = 2.0;
constexpr double kListeningSeconds = 3.0;

enum class Ending { XServerKilled, XServerFrozen, BigSettingsFile };

struct Row {
  std::string name;
  Ending ending;
  /// CPU workers per core: start-up is mostly one thread's work, so its row leaves it half a core.
  double workersPerCore = 1.0;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

/// CPU workers in proportion to the cores, for the test's life.
class CpuLoad {
 public:
  explicit CpuLoad(double workersPerCore) {
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const auto workers = std::max(1U, static_cast<unsigned>(cores * workersPerCore));
    workers_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"stress-ng", "--quiet", "--cpu",
                                                                std::to_string(workers), "--timeout", "120s"},
                                       std::vector<std::string>{}, devNull, devNull);
    ::close(devNull);
  }
  bool running() const { return workers_->pid() > 0; }

 private:
  std::unique_ptr<ChildProcess> workers_;
};

/// Hand-edited to a size no window makes: 20,000 custom sounds, 5,000 favourites and 10,000 per-key
/// entries, most of them for codes no key has. About 3.5 MB, written without indentation.
AppSettings bigSettings() {
  AppSettings settings{.onboardingComplete = true};
  for (int i = 0; i < 20'000; ++i) {
    settings.customSounds.push_back({.id = Uuid::random(),
                                     .name = "Sound " + std::to_string(i),
                                     .category = i % 2 == 0 ? "mouse" : "enter",
                                     .downFile = "sound-" + std::to_string(i) + ".wav",
                                     .upFile = std::nullopt});
  }
  for (int i = 0; i < 5'000; ++i) {
    settings.favorites.push_back(
        {.id = Uuid::random(), .profileID = "keychron-k2-max-red", .tone = {0.3, 0.6}, .volume = 0.8});
  }
  for (int i = 0; i < 10'000; ++i) {
    settings.perKey[std::to_string(i)] =
        KeyConfig{.profileID = "keychron-k2-max-red", .tone = {0.2, 0.7}, .volume = 0.9};
  }
  return settings;
}

/// The on/off shortcut as a user presses it: Super held, K three times. True once the server has
/// sent the keys to its clients (the program among them): this client, listening as the program
/// does, has the last one.
bool pressOnOffShortcut(const XvfbServer& xvfb) {
  Display* display = XOpenDisplay(xvfb.display().c_str());
  if (display == nullptr) return false;
  std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
  XISetMask(bits.data(), XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  const ::KeyCode super = XKeysymToKeycode(display, XK_Super_L);
  const ::KeyCode k = XKeysymToKeycode(display, XK_k);
  XTestFakeKeyEvent(display, super, True, CurrentTime);
  for (int tap = 0; tap < 3; ++tap) {
    XTestFakeKeyEvent(display, k, True, CurrentTime);
    XTestFakeKeyEvent(display, k, False, CurrentTime);
    XSync(display, False);
    pauseUntil(monotonicNow() + 0.05);
  }
  XTestFakeKeyEvent(display, super, False, CurrentTime);
  XFlush(display);
  bool sent = false;
  for (const double giveUp = monotonicNow() + 10; !sent && monotonicNow() < giveUp;) {
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    if (XPending(display) == 0 && ::poll(&readable, 1, 100) <= 0) continue;
    XEvent event;
    XNextEvent(display, &event);
    if (XGetEventData(display, &event.xcookie)) {
      sent = event.xcookie.evtype == XI_RawKeyRelease &&
             static_cast<const XIRawEvent*>(event.xcookie.data)->detail == super;
      XFreeEventData(display, &event.xcookie);
    }
  }
  XCloseDisplay(display);
  return sent;
}

class core_e2e_quit_under_load : public ::testing::TestWithParam<Row> {};

TEST_P(core_e2e_quit_under_load, EndsInTimeWithTheChangeSaved) {
  const Row& row = GetParam();
  XvfbServer xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  PrivatePulseServer pulse;
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();

  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-quit-load-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  const SettingsStore store(home / "data" / "ChimeDesk");
  const bool big = row.ending == Ending::BigSettingsFile;
  AppSettings chosen = big ? bigSettings() : AppSettings{.volume = 0.37, .onboardingComplete = true};
  if (big) {
    std::filesystem::create_directories(store.directory());
    std::ofstream(store.settingsFile()) << toJson(chosen).dump();
  } else {
    store.save(chosen);
  }

  const CpuLoad load(row.workersPerCore);
  ASSERT_TRUE(load.running()) << "stress-ng is installed by scripts/install-deps.sh";
  ProgramSession program(testPath(PLINKHAVEN_BINARY), xvfb, pulse, home, big ? 0 : 30);
  ASSERT_GT(program.pid(), 0);
  if (big) {
    EXPECT_TRUE(
        program.logs("listening for keys", kListeningSeconds - (monotonicNow() - program.launchedAt())))
        << "not listening " << kListeningSeconds << " s after its start";
    std::cout << row.name << ": listening after " << monotonicNow() - program.launchedAt() << " s\n";
    EXPECT_TRUE(program.terminate(kQuitSeconds)) << "SIGTERM did not end the program";
    EXPECT_EQ(program.wait(), 0);
    std::filesystem::remove_all(home);
    return;
  }
  ASSERT_TRUE(program.ready()) << "the program never started playing";

  ASSERT_TRUE(pressOnOffShortcut(xvfb));
  double from = 0;
  if (row.ending == Ending::XServerKilled) {
    from = monotonicNow();
    xvfb.kill();
  } else {
    xvfb.signal(SIGSTOP);
    from = monotonicNow();
    ::kill(program.pid(), SIGTERM);
  }
  const bool ended = program.endsWithin(kQuitSeconds);
  const double took = monotonicNow() - from;
  EXPECT_TRUE(ended) << "still running " << kQuitSeconds << " s later";
  std::cout << row.name << ": ended after " << took << " s\n";
  if (!ended) ::kill(program.pid(), SIGKILL);
  const int status = program.wait();
  EXPECT_EQ(status, row.ending == Ending::XServerKilled ? 1 : 0) << "-1: ended by a signal";
  xvfb.signal(SIGCONT);

  chosen.enabled = false;
  chosen.validate();
  EXPECT_EQ(store.load(), chosen) << "the sounds switched off are saved";
  std::filesystem::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Endings, core_e2e_quit_under_load,
                         ::testing::Values(Row{"XServerKilled", Ending::XServerKilled},
                                           Row{"XServerFrozen", Ending::XServerFrozen},
                                           Row{"BigSettingsFile", Ending::BigSettingsFile, 0.5}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace plinkhaven
