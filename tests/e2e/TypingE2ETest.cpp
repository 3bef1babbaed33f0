// The program as a user starts it, typed at through a private X server and heard through a private
// PulseAudio server whose null sink's monitor is recorded: each key gives one onset, none while the
// output is paused for headphones.
#include "ChildProcess.hpp"
#include "OnsetFinder.hpp"
#include "PrivatePulseServer.hpp"
#include "XvfbServer.hpp"
#include "settings/SettingsRecovery.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kKeyGapSeconds = 0.350;
const std::vector<std::string> kLetters{"a", "s", "d", "f", "j", "k", "l", "g"};

double monotonicNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Sleeps until an absolute CLOCK_MONOTONIC time: the typing pace, not a wait for a result.
void pauseUntil(double seconds) {
  timespec at{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

/// Reads `fd` line by line until one contains `text`; false after `timeoutMs`.
bool waitForLine(int fd, const std::string& text, int timeoutMs) {
  const double deadline = monotonicNow() + timeoutMs / 1000.0;
  std::string line;
  for (;;) {
    const int left = static_cast<int>((deadline - monotonicNow()) * 1000);
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, left) != 1) return false;
    char c = 0;
    if (::read(fd, &c, 1) != 1) return false;
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.find(text) != std::string::npos) return true;
    line.clear();
  }
}

/// True when `pid` ends within `timeoutMs`.
bool endsWithin(pid_t pid, int timeoutMs) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return false;
  pollfd p{pidfd, POLLIN, 0};
  const bool ended = ::poll(&p, 1, timeoutMs) == 1;
  ::close(pidfd);
  return ended;
}

struct Row {
  std::string name;
  std::string sinkProperties;
  AppSettings settings;
  bool sounds;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class core_e2e_typing : public ::testing::TestWithParam<Row> {};

TEST_P(core_e2e_typing, OneOnsetPerTypedKey) {
  const Row& row = GetParam();
  const std::filesystem::path library =
      std::filesystem::path(PLINKHAVEN_BINARY).parent_path().parent_path() / "share/plinkhaven/Original/Sounds";
  if (!std::filesystem::is_directory(library)) GTEST_SKIP() << "the sound library was not generated";
  XvfbServer xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  PrivatePulseServer pulse(row.sinkProperties);
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();

  const auto home = std::filesystem::temp_directory_path() / ("plinkhaven-e2e-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  SettingsStore(home / "data" / "ChimeDesk").save(row.settings);

  // The server announces the program's playback stream; subscribe before the program starts.
  int events[2];
  ASSERT_EQ(::pipe2(events, O_CLOEXEC), 0);
  ChildProcess subscription({"pactl", "-s", pulse.address(), "subscribe"}, {}, events[1]);
  ::close(events[1]);

  ChildProcess program({PLINKHAVEN_BINARY},
                       {"DISPLAY=" + xvfb.display(), "PULSE_SERVER=" + pulse.address(),
                        "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                        "XDG_RUNTIME_DIR=" + home.string(),
                        "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (home / "none").string(),
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home / "none").string()});
  ASSERT_GT(program.pid(), 0);
  ASSERT_TRUE(waitForLine(events[0], "'new' on sink-input", 20000)) << "the program never started playing";
  ::close(events[0]);

  MonitorRecorder recorder(pulse);
  ASSERT_TRUE(recorder.ok());
  // Input capture starts before the engine's first graph; a short settle covers the X server's
  // event selection taking effect.
  const double start = monotonicNow() + 0.3;
  std::vector<double> typed;
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    pauseUntil(start + kKeyGapSeconds * static_cast<double>(i));
    typed.push_back(monotonicNow());
    ASSERT_TRUE(xvfb.xdotool({"keydown", kLetters[i], "keyup", kLetters[i]}));
  }
  pauseUntil(typed.back() + 0.5);
  const std::vector<float> recording = recorder.stop();

  ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
  const bool ended = endsWithin(program.pid(), 2000);
  EXPECT_TRUE(ended) << "SIGTERM ends the program within 2 s";
  if (!ended) ::kill(program.pid(), SIGKILL);
  EXPECT_EQ(program.wait(), 0);
  std::filesystem::remove_all(home);

  const std::vector<std::size_t> onsets = findOnsets(recording);
  if (!row.sounds) {
    EXPECT_TRUE(onsets.empty()) << onsets.size() << " onsets while paused for headphones";
    return;
  }
  ASSERT_EQ(onsets.size(), kLetters.size());
  EXPECT_GE(recorder.arrival(onsets.front() * 2), typed.front()) << "a sound before the first key";
  for (std::size_t i = 1; i < onsets.size(); ++i) {
    const double gap = static_cast<double>(onsets[i] - onsets[i - 1]) / 48000.0;
    EXPECT_NEAR(gap, kKeyGapSeconds, 0.1) << "between onsets " << i - 1 << " and " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, core_e2e_typing,
                         ::testing::Values(Row{"Speakers", "", AppSettings{}, true},
                                           Row{"PausedForHeadphones", "sink_properties=device.form_factor=headphone",
                                               AppSettings{.pauseOnHeadphones = true}, false}),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
