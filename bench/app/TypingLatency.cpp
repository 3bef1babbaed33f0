// Key-to-sound latency and CPU of the whole program, measured from outside: keys injected through
// XTest into a private Xvfb, sound heard on the monitor of a private PulseAudio null sink. The
// baseline of the same run is a plain sample player (pacat, same period budget) that is handed a
// click at the moment a key would have been pressed.
//
//   typing_latency <path of plinkhaven> [keys]
#include "OnsetFinder.hpp"
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "XvfbServer.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr double kGapSeconds = 0.3;
constexpr double kIdleSeconds = 10.0;
/// The engine pauses its output after 4 to 7 s without sound; idle is measured after that.
constexpr double kSettleSeconds = 8.0;
constexpr int kRate = 48000;

/// CPU seconds (user + system) in a /proc stat file.
double cpuSecondsIn(const std::filesystem::path& stat) {
  std::ifstream in(stat);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// CPU seconds a process has used so far.
double cpuSeconds(pid_t pid) { return cpuSecondsIn("/proc/" + std::to_string(pid) + "/stat"); }

/// CPU seconds of each thread of a process, by thread name.
std::vector<std::pair<std::string, double>> threadCpu(pid_t pid) {
  std::vector<std::pair<std::string, double>> threads;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    threads.emplace_back(name, cpuSecondsIn(task.path() / "stat"));
  }
  return threads;
}

extern "C" char** environ;

/// Starts `argv` with its standard input read from `stdinFd`; the pid, or -1.
pid_t spawnReading(const std::vector<std::string>& argv, int stdinFd) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

struct Figures {
  std::vector<double> latencies;  // seconds, one per key that sounded
  int missing = 0;
};

/// Matches each event time with the first onset heard after it (within 250 ms).
Figures match(const std::vector<double>& events, const std::vector<double>& onsetTimes) {
  Figures figures;
  for (double event : events) {
    const auto heard = std::lower_bound(onsetTimes.begin(), onsetTimes.end(), event);
    if (heard == onsetTimes.end() || *heard - event > 0.25) {
      ++figures.missing;
    } else {
      figures.latencies.push_back(*heard - event);
    }
  }
  return figures;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

void printRow(const char* name, const Figures& f) {
  std::printf("%-34s %8.2f %8.2f %8.2f %6zu %4d\n", name, percentile(f.latencies, 0.5) * 1e3,
              percentile(f.latencies, 0.9) * 1e3,
              f.latencies.empty() ? NAN : *std::max_element(f.latencies.begin(), f.latencies.end()) * 1e3,
              f.latencies.size(), f.missing);
}

/// A 20 ms decaying 2 kHz click, stereo float.
std::vector<float> click() {
  std::vector<float> samples;
  for (int i = 0; i < kRate / 50; ++i) {
    const float v = 0.5f * std::exp(-static_cast<float>(i) / 150.0f) *
                    std::sin(2.0f * 3.14159265f * 2000.0f * static_cast<float>(i) / kRate);
    samples.push_back(v);
    samples.push_back(v);
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <plinkhaven> [keys]\n", argv[0]);
    return 2;
  }
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  signal(SIGPIPE, SIG_IGN);

  XvfbServer xvfb;
  PrivatePulseServer pulse;
  if (xvfb.display().empty() || !pulse.ready()) {
    std::fprintf(stderr, "cannot start Xvfb or PulseAudio: %s\n", pulse.why().c_str());
    return 1;
  }
  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-latency-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);

  ProgramSession program(argv[1], xvfb, pulse, home);
  if (!program.ready()) {
    std::fprintf(stderr, "the program never started playing\n");
    return 1;
  }

  Display* display = XOpenDisplay(xvfb.display().c_str());
  if (display == nullptr) return 1;
  const KeyCode letter = XKeysymToKeycode(display, XStringToKeysym("j"));

  MonitorRecorder recorder(pulse);
  if (!recorder.ok()) return 1;

  // Phase 1: the program, typed at steadily, then once after a long idle.
  std::vector<double> typed;
  const double cpuBefore = cpuSeconds(program.pid());
  double at = monotonicNow() + 0.5;
  for (int i = 0; i < keys; ++i, at += kGapSeconds) {
    pauseUntil(at);
    typed.push_back(monotonicNow());
    XTestFakeKeyEvent(display, letter, True, CurrentTime);
    XFlush(display);
    pauseUntil(at + 0.03);
    XTestFakeKeyEvent(display, letter, False, CurrentTime);
    XFlush(display);
  }
  const double cpuTyping = cpuSeconds(program.pid()) - cpuBefore;
  pauseUntil(at + kSettleSeconds);
  const double cpuIdleStart = cpuSeconds(program.pid());
  pauseUntil(at + kSettleSeconds + kIdleSeconds);
  const double cpuIdle = cpuSeconds(program.pid()) - cpuIdleStart;
  const double afterIdle = monotonicNow();
  XTestFakeKeyEvent(display, letter, True, CurrentTime);
  XFlush(display);
  pauseUntil(afterIdle + 0.03);
  XTestFakeKeyEvent(display, letter, False, CurrentTime);
  XFlush(display);
  pauseUntil(afterIdle + 0.5);
  const auto threads = threadCpu(program.pid());
  program.terminate(2.0);
  program.wait();

  // Phase 2: the baseline, a plain player handed a click at each key time.
  int feed[2];
  if (pipe2(feed, O_CLOEXEC) != 0) return 1;
  fcntl(feed[1], F_SETFL, O_NONBLOCK);
  std::vector<double> played;
  double cpuPlayer = 0;
  {
    const pid_t player = spawnReading({"pacat", "-s", pulse.address(), "--raw", "--format=float32le",
                                       "--rate=48000", "--channels=2", "--latency-msec=11"},
                                      feed[0]);
    close(feed[0]);
    if (player < 0) return 1;
    const std::vector<float> sound = click();
    at = monotonicNow() + 1.0;
    const double playerBefore = cpuSeconds(player);
    for (int i = 0; i < keys; ++i, at += kGapSeconds) {
      pauseUntil(at);
      played.push_back(monotonicNow());
      [[maybe_unused]] const ssize_t written = write(feed[1], sound.data(), sound.size() * sizeof(float));
    }
    pauseUntil(at);
    cpuPlayer = cpuSeconds(player) - playerBefore;
    close(feed[1]);
    waitpid(player, nullptr, 0);
  }
  const std::vector<float> recording = recorder.stop();
  XCloseDisplay(display);
  std::filesystem::remove_all(home);

  std::vector<double> onsetTimes;
  for (std::size_t frame : findOnsets(recording)) onsetTimes.push_back(recorder.arrival(frame * 2));
  const Figures program1 = match(typed, onsetTimes);
  const Figures idle = match({afterIdle}, onsetTimes);
  const Figures baseline = match(played, onsetTimes);

  std::printf("\nkey to onset at the sound server (ms)   median      p90      max   keys miss\n");
  printRow("plinkhaven, steady typing", program1);
  printRow("plinkhaven, first key after 18 s idle", idle);
  printRow("baseline: pacat handed a click", baseline);
  std::printf("ratio of medians: %.2f   ratio of p90: %.2f\n",
              percentile(program1.latencies, 0.5) / percentile(baseline.latencies, 0.5),
              percentile(program1.latencies, 0.9) / percentile(baseline.latencies, 0.9));
  std::printf("\nCPU while typing (ms per key): plinkhaven %.3f, pacat %.3f, ratio %.2f\n",
              cpuTyping * 1e3 / keys, cpuPlayer * 1e3 / keys, cpuPlayer > 0 ? cpuTyping / cpuPlayer : NAN);
  std::printf("CPU while idle: plinkhaven %.2f %% of one core over %.0f s, from %.0f s after the last key\n",
              cpuIdle * 100 / kIdleSeconds, kIdleSeconds, kSettleSeconds);
  std::printf("CPU by thread over the whole run (ms):");
  for (const auto& [name, seconds] : threads) {
    if (seconds > 0) std::printf(" %s %.0f;", name.c_str(), seconds * 1e3);
  }
  std::printf("\n");
  return 0;
}
