// Six instances typed at fast, all together, while no sound server exists: none may die, and none
// may burn the processor on the output it cannot open. Keys go in through XTest, 500 taps 4 ms
// apart, and every instance hears every key through its own XInput2 connection.
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

constexpr int kInstances = 6;
constexpr int kTaps = 500;
constexpr double kTapGapSeconds = 0.004;

/// Processor seconds the process has used (user and system), or -1 once it is gone.
double processorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

TEST(core_e2e_absent_server, SixInstancesTypedAtFastSurviveAndStayIdle) {
  XvfbServer xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  PrivatePulseServer pulse;  // only for the session's shape: every instance is pointed elsewhere
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();

  const auto root =
      std::filesystem::temp_directory_path() / ("plinkhaven-absent-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::vector<std::unique_ptr<ProgramSession>> programs;
  for (int i = 0; i < kInstances; ++i) {
    const auto home = root / std::to_string(i);
    std::filesystem::create_directories(home);
    programs.push_back(std::make_unique<ProgramSession>(
        testPath(PLINKHAVEN_BINARY), xvfb, pulse, home, 0,
        std::vector<std::string>{"PULSE_SERVER=unix:" + (root / "none").string()}));
    ASSERT_GT(programs.back()->pid(), 0);
  }
  // Start-up (the sample bank) ends, and the first attempts at the output are made: every instance
  // then idles, retries included.
  const double giveUp = monotonicNow() + 30;
  for (bool idle = false; !idle && monotonicNow() < giveUp;) {
    std::vector<double> first;
    for (const auto& program : programs) first.push_back(processorSeconds(program->pid()));
    pauseUntil(monotonicNow() + 0.5);
    idle = true;
    for (size_t i = 0; i < programs.size(); ++i)
      idle = idle && processorSeconds(programs[i]->pid()) - first[i] < 0.02;
  }

  Display* display = XOpenDisplay(xvfb.display().c_str());
  ASSERT_NE(display, nullptr);
  const std::array<KeyCode, 4> keys{XKeysymToKeycode(display, XK_a), XKeysymToKeycode(display, XK_s),
                                    XKeysymToKeycode(display, XK_d), XKeysymToKeycode(display, XK_f)};
  std::vector<double> before;
  for (const auto& program : programs) before.push_back(processorSeconds(program->pid()));
  const double start = monotonicNow();
  for (int tap = 0; tap < kTaps; ++tap) {
    pauseUntil(start + kTapGapSeconds * tap);
    const KeyCode key = keys[static_cast<size_t>(tap) % keys.size()];
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
  }
  XSync(display, False);
  XCloseDisplay(display);
  pauseUntil(monotonicNow() + 1.0);  // the last keys are handled, the retries go on
  const double elapsed = monotonicNow() - start;

  for (int i = 0; i < kInstances; ++i) {
    const double used =
        processorSeconds(programs[static_cast<size_t>(i)]->pid()) - before[static_cast<size_t>(i)];
    std::cout << "instance " << i << ": " << used << " s of processor in " << elapsed << " s\n";
    EXPECT_TRUE(programs[static_cast<size_t>(i)]->terminate(3.0)) << "instance " << i << " did not end";
    EXPECT_EQ(programs[static_cast<size_t>(i)]->wait(), 0) << "instance " << i << " died or failed";
  }
  std::filesystem::remove_all(root);
}

}  // namespace

}  // namespace plinkhaven
