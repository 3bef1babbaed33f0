// Key-to-sound latency, CPU, wake-ups and memory of the whole program, measured from outside: keys
// injected through XTest into a private Xvfb, sound heard on the monitor of a private null sink, on
// a private PulseAudio and on a private PipeWire. The baseline of the same run is a plain sample
// player (pacat, same period budget) handed a click at the moment a key would have been pressed;
// a second program (the previous build) may be measured beside the first. Then each program typed
// at 15 keys/s with each overlay shown and without; last, each program typed at 15 keys/s with its
// settings window open on each page, closed, and never opened.
//
// The first key after each of a few profile switches, made as a user makes them (the popover's
// switch list, opened with its shortcut and clicked), is measured on its own row.
//
//   [SERVERS=pulseaudio|pipewire] [OVERLAYS_ONLY=1|WINDOW_ONLY=1] [WINDOW_ROWS=names]
//   typing_latency <plinkhaven> [keys] [previous plinkhaven]
// WINDOW_ROWS ("no window,Sound") measures only the settings window's rows it names.
#include "ChildProcess.hpp"
#include "KeyRepeater.hpp"
#include "OnsetFinder.hpp"
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "SinkRecording.hpp"
#include "XvfbServer.hpp"
#include "audio/RenderThread.hpp"
#include "settings/SettingsStore.hpp"
#include "settings/SwitchProfile.hpp"
#include "ui/popover/PopoverRules.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr double kGapSeconds = 0.3;
constexpr double kBurstGapSeconds = 0.03;
constexpr double kIdleSeconds = 10.0;
/// The engine pauses its output after 4 to 7 s without sound; idle is measured after that.
constexpr double kSettleSeconds = 8.0;
constexpr int kRate = 48000;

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

/// Real-time priority for the calling thread while it presses keys: on a busy machine the bench
/// itself could otherwise lose the processor between stamping a key's time and sending it, and
/// that wait would be counted as the program's. Children started meanwhile would inherit it.
class KeysOnTime {
 public:
  KeysOnTime() { raiseAudioThreadPriority(); }
  ~KeysOnTime() {
    const sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &normal);
  }
  KeysOnTime(const KeysOnTime&) = delete;
  KeysOnTime& operator=(const KeysOnTime&) = delete;
};

/// How far into the sound server's period the slow key `i` falls. Keys exactly 300 ms apart meet a
/// 128-frame period at only two points of it (300 ms is 112.5 periods), so a run's figures hung on
/// where its first key fell; spread evenly over one period, every run samples all of it.
double slowKeyOffset(int i) {
  constexpr double kGoldenFraction = 0.6180339887;
  return std::fmod(i * kGoldenFraction, 1.0) * RenderThread::kPeriodFrames / RenderThread::kSampleRate;
}

/// Matches each event time with the first onset heard after it (within `within` seconds).
Figures match(const std::vector<double>& events, const std::vector<double>& onsetTimes,
              double within = 0.25) {
  Figures figures;
  for (double event : events) {
    const auto heard = std::lower_bound(onsetTimes.begin(), onsetTimes.end(), event);
    if (heard == onsetTimes.end() || *heard - event > within) {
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

/// Voluntary and involuntary context switches of all threads of a process: its wake-ups.
double contextSwitches(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        total += std::stod(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

/// Resident memory of a process in MB.
double residentMB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return NAN;
}

double cpuOf(const std::vector<pid_t>& pids) {
  double total = 0;
  for (pid_t pid : pids) total += cpuSecondsOf(pid);
  return total;
}

double contextSwitchesOf(const std::vector<pid_t>& pids) {
  double total = 0;
  for (pid_t pid : pids) total += contextSwitches(pid);
  return total;
}

/// Underruns heard, by where they fall: in the first periods of a sound that began after quiet
/// (the output resuming: uncorked, activated), or later inside a sound (a render or a wake-up that
/// came late).
struct Dropouts {
  int atStart = 0, inside = 0;
};

struct Measured {
  std::string name;
  Figures slow, burst;
  double cpuSlow = NAN, cpuBurst = NAN;        // ms per key
  double serverSlow = NAN;                     // ms per key
  double idleProgram = NAN, idleServer = NAN;  // % of a core
  double wakeupsTyping = NAN, wakeupsIdle = NAN, serverWakeupsIdle = NAN;
  double rss = NAN;
  double headlessRss = NAN;  // MB with the whole library loaded, no display
  double toStream = NAN;     // ms from launch to the output's stream
  double firstSound = NAN;  // ms from launch to the first sound, a key pressed every 25 ms from before launch
  double firstKey = NAN;    // ms from the key that first sounded to its sound
  double listenToSound = NAN;  // ms from the program's "listening for keys" to its first sound
  double afterIdle = NAN;      // ms from the first key after the idle pause to its sound
  Figures afterSwitch;         // the first key after each profile switch
  Dropouts dropouts;           // silences inside a sound while typing: underruns, by cause
};

/// Frames where a sound starts on top of what still rings: the 1 ms peak envelope rises above
/// −40 dBFS and to three times its level of the 3 ms before; the rise is the first frame of that
/// millisecond to cross the same mark, not its start, which could put a sound before its key.
/// For keys closer than the onset finder's re-arm time.
std::vector<std::size_t> findRises(const std::vector<float>& interleaved) {
  constexpr std::size_t kWindow = 48;
  std::vector<float> envelope;
  for (std::size_t i = 0; i + kWindow * 2 <= interleaved.size(); i += kWindow * 2) {
    float peak = 0;
    for (std::size_t j = i; j < i + kWindow * 2; ++j) peak = std::max(peak, std::fabs(interleaved[j]));
    envelope.push_back(peak);
  }
  std::vector<std::size_t> rises;
  for (std::size_t w = 3; w < envelope.size(); ++w) {
    const float before = std::max({envelope[w - 1], envelope[w - 2], envelope[w - 3]});
    if (envelope[w] <= 0.01f || envelope[w] <= 3 * before) continue;
    const float mark = std::max(0.01f, 3 * before);
    std::size_t frame = w * kWindow;
    while (std::max(std::fabs(interleaved[2 * frame]), std::fabs(interleaved[2 * frame + 1])) <= mark) {
      ++frame;
    }
    rises.push_back(frame);
  }
  return rises;
}

/// Places where the output fell silent inside a sound, as a sink does when a stream underruns: at
/// least 0.5 ms of exact digital silence with something loud less than 2 ms before and after it. A
/// ringing switch sound never rests at exactly zero, and silence between keys has no loud edges.
/// The first frame of each.
std::vector<std::size_t> findDropouts(const std::vector<float>& interleaved) {
  constexpr std::size_t kShortest = 24, kNear = 96;  // frames
  const std::size_t frames = interleaved.size() / 2;
  const auto loud = [&](std::size_t f) {
    return std::fabs(interleaved[2 * f]) > 0.01f || std::fabs(interleaved[2 * f + 1]) > 0.01f;
  };
  const auto silent = [&](std::size_t f) {
    return interleaved[2 * f] == 0.0f && interleaved[2 * f + 1] == 0.0f;
  };
  std::vector<std::size_t> dropouts;
  for (std::size_t f = 0; f < frames;) {
    if (!silent(f)) {
      ++f;
      continue;
    }
    std::size_t end = f;
    while (end < frames && silent(end)) ++end;
    bool before = false, after = false;
    for (std::size_t g = f > kNear ? f - kNear : 0; g < f; ++g) before = before || loud(g);
    for (std::size_t g = end; g < std::min(frames, end + kNear); ++g) after = after || loud(g);
    if (end - f >= kShortest && before && after) dropouts.push_back(f);
    f = end;
  }
  return dropouts;
}

/// Matches the slow and the burst key times with the onsets heard in a stopped recording.
void hear(const SinkRecording& recorder, const std::vector<float>& recording, const std::vector<double>& slow,
          const std::vector<double>& burst, Measured& m) {
  std::vector<double> onsetTimes, riseTimes;
  const std::vector<std::size_t> onsets = findOnsets(recording);
  for (std::size_t frame : onsets) onsetTimes.push_back(recorder.renderedAt(frame));
  for (std::size_t frame : findRises(recording)) riseTimes.push_back(recorder.renderedAt(frame));
  m.slow = match(slow, onsetTimes);
  m.burst = match(burst, riseTimes, kBurstGapSeconds);
  // A sound that begins after quiet is found as an onset; its first 10 ms are the periods the
  // output renders right after it resumed.
  constexpr std::size_t kStartFrames = kRate / 100;
  m.dropouts = {};
  for (std::size_t frame : findDropouts(recording)) {
    const auto next = std::upper_bound(onsets.begin(), onsets.end(), frame);
    const bool atStart = next != onsets.begin() && frame - *std::prev(next) < kStartFrames;
    ++(atStart ? m.dropouts.atStart : m.dropouts.inside);
  }
}

/// Slow typing, then a burst, on `display`: the key times, and the CPU and wake-ups of `pid` (and the
/// server's CPU) while typing. When the burst ended.
double typeSlowThenBurst(Display* display, ::KeyCode letter, pid_t pid, const std::vector<pid_t>& serverPids,
                         int keys, std::vector<double>& slow, std::vector<double>& burst, Measured& m) {
  const KeysOnTime onTime;
  double cpu = cpuSecondsOf(pid), serverCpu = cpuOf(serverPids);
  const double switches = contextSwitches(pid);
  double at = monotonicNow() + 0.2;
  const double typingFrom = at;
  for (int i = 0; i < keys; ++i, at += kGapSeconds) {
    pauseUntil(at + slowKeyOffset(i));
    slow.push_back(monotonicNow());
    pressKey(display, letter);
  }
  pauseUntil(at);
  m.cpuSlow = (cpuSecondsOf(pid) - cpu) * 1e3 / keys;
  m.serverSlow = (cpuOf(serverPids) - serverCpu) * 1e3 / keys;
  m.wakeupsTyping = (contextSwitches(pid) - switches) / (monotonicNow() - typingFrom);

  cpu = cpuSecondsOf(pid);
  at = monotonicNow() + 0.5;
  for (int i = 0; i < keys; ++i, at += kBurstGapSeconds) {
    pauseUntil(at);
    burst.push_back(monotonicNow());
    pressKey(display, letter);
  }
  pauseUntil(at + 0.3);
  m.cpuBurst = (cpuSecondsOf(pid) - cpu) * 1e3 / keys;
  return at;
}

/// The log the program started with `home` writes.
std::filesystem::path logOf(const std::filesystem::path& home) {
  return home / "state" / "plinkhaven" / "plinkhaven.log";
}

/// When the program first logged a line containing `text`, on monotonicNow()'s clock. The log's
/// stamps are local wall-clock time to the millisecond.
std::optional<double> loggedAt(const std::filesystem::path& home, const std::string& text) {
  std::ifstream log(logOf(home));
  for (std::string line; std::getline(log, line);) {
    if (line.find(text) == std::string::npos) continue;
    std::tm local{};
    std::istringstream stamp(line);
    int millis = 0;
    char dot = 0;
    if (!(stamp >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S") >> dot >> millis) || dot != '.') return {};
    local.tm_isdst = -1;
    timespec wall{}, mono{};
    clock_gettime(CLOCK_REALTIME, &wall);
    clock_gettime(CLOCK_MONOTONIC, &mono);
    const double wallToMono = (static_cast<double>(mono.tv_sec) + static_cast<double>(mono.tv_nsec) * 1e-9) -
                              (static_cast<double>(wall.tv_sec) + static_cast<double>(wall.tv_nsec) * 1e-9);
    return static_cast<double>(std::mktime(&local)) + millis * 1e-3 + wallToMono;
  }
  return {};
}

/// Profile switches made through the popover, each followed by one key.
constexpr int kSwitches = 8;
/// From the click on a switch row to the key: the preview the click plays (key A, its release
/// 0.13 s later) has rung out by then, as a slow key's sound has before the next.
constexpr double kKeyAfterSwitchSeconds = 0.45;

/// The popover: a shown top-level window of its width, or None.
Window findPopover(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return None;
  Window found = None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
        attributes.width == ui::kPopoverWidth) {
      found = children[i];
    }
  }
  XFree(children);
  return found;
}

struct ScreenRow {
  int x = 0, y = 0;  // its centre on the screen
  int height = 0;
};

/// The selected row of the popover's switch list as the screen shows it: the band of lines that
/// are mostly the selection's fill (#9160BC).
std::optional<ScreenRow> selectedSwitchRow(Display* display, Window popover) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, popover, &attributes) == 0) return std::nullopt;
  XImage* image = XGetImage(display, popover, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  const auto near = [](unsigned long channel, unsigned long wanted) {
    return channel + 6 >= wanted && channel <= wanted + 6;
  };
  int top = -1, bottom = -1;
  for (int y = 0; y < attributes.height; ++y) {
    int filled = 0;
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      if (near((pixel >> 16) & 0xff, 0x91) && near((pixel >> 8) & 0xff, 0x60) && near(pixel & 0xff, 0xbc)) {
        ++filled;
      }
    }
    if (filled > attributes.width / 2) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  XDestroyImage(image);
  if (top < 0) return std::nullopt;
  ScreenRow row{.height = bottom - top + 1};
  Window child = 0;
  XTranslateCoordinates(display, popover, DefaultRootWindow(display), attributes.width / 2,
                        (top + bottom) / 2, &row.x, &row.y, &child);
  return row;
}

void clickAt(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

/// The first key after each of kSwitches profile switches, made as a user makes them: the popover
/// opened with its shortcut (it opens at a tray icon, so a tray panel is started first), then each
/// time the row next to the selected one clicked and, a moment later, Backspace pressed. Backspace,
/// as no preview plays it: a profile not chosen before has its recordings decoded only once
/// chosen. A click the saved settings do not show as a switch ends the series.
Figures firstKeysAfterSwitches(Display* display, const XvfbServer& xvfb, const PrivatePulseServer& server,
                               const std::filesystem::path& home) {
  Figures figures;
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const ChildProcess tray(
      {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"},
      {"DISPLAY=" + xvfb.display()}, quiet, quiet);
  ::close(quiet);
  for (const double until = monotonicNow() + 5; !loggedAt(home, "system tray found");) {
    if (monotonicNow() > until) {
      std::fprintf(stderr, "the program found no tray: is trayer installed?\n");
      return figures;
    }
    pauseUntil(monotonicNow() + 0.1);
  }
  const SettingsStore store(home / "data" / "ChimeDesk");
  const std::vector<SwitchProfile> profiles = SwitchProfile::ordered();
  const auto chosen = std::find_if(profiles.begin(), profiles.end(),
                                   [&](const SwitchProfile& p) { return p.id == store.load().profileID; });
  // Towards the longer end of the list, so every step has a row to click.
  const int step = chosen - profiles.begin() < std::ssize(profiles) / 2 ? 1 : -1;
  const Screen* screen = DefaultScreenOfDisplay(display);
  // The shortcut goes to the window under the pointer: the first window, centred.
  XTestFakeMotionEvent(display, -1, screen->width / 2, screen->height / 2, CurrentTime);
  XFlush(display);
  if (!xvfb.xdotool({"key", "ctrl+1"})) return figures;
  Window popover = None;
  for (const double until = monotonicNow() + 5; popover == None && monotonicNow() < until;) {
    pauseUntil(monotonicNow() + 0.1);
    popover = findPopover(display);
  }
  pauseUntil(monotonicNow() + 1.0);  // drawn, and the shortcut's keys have rung out
  const auto recorder = recordSink(server);
  if (popover == None || !recorder->ok()) return figures;
  const ::KeyCode backspace = XKeysymToKeycode(display, XK_BackSpace);
  std::vector<double> keys;
  for (int i = 0; i < kSwitches; ++i) {
    const std::optional<ScreenRow> selected = selectedSwitchRow(display, popover);
    if (!selected) {
      std::fprintf(stderr, "the popover shows no selected switch\n");
      break;
    }
    const std::string before = store.load().profileID;
    double clicked = 0;
    {
      const KeysOnTime onTime;
      clickAt(display, selected->x, selected->y + step * selected->height);
      clicked = monotonicNow();
      // Off the list, so no tooltip lies over the next row.
      XTestFakeMotionEvent(display, -1, 0, 0, CurrentTime);
      XFlush(display);
      pauseUntil(clicked + kKeyAfterSwitchSeconds);
      keys.push_back(monotonicNow());
      pressKey(display, backspace);
    }
    pauseUntil(clicked + 1.0);  // the key has rung out and the settings are saved
    if (store.load().profileID == before) {
      std::fprintf(stderr, "a click on the popover's switch list did not switch the profile\n");
      keys.pop_back();
      break;
    }
  }
  std::vector<double> onsetTimes;
  const std::vector<float> recording = recorder->stop();
  for (std::size_t frame : findOnsets(recording)) onsetTimes.push_back(recorder->renderedAt(frame));
  figures = match(keys, onsetTimes);
  figures.missing += kSwitches - static_cast<int>(keys.size());
  return figures;
}

/// Resident memory of the program started without a display, once it has loaded the whole library.
double headlessResidentMB(const std::string& binary, const XvfbServer& xvfb,
                          const PrivatePulseServer& server) {
  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-headless-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  double rss = NAN;
  {
    ProgramSession program(binary, xvfb, server, home, 20, {"DISPLAY="});
    if (program.ready() && loggedAt(home, "sound engine ready")) rss = residentMB(program.pid());
    program.terminate(2.0);
    program.wait();
  }
  std::filesystem::remove_all(home);
  return rss;
}

/// One program on one server: keys from its launch on, slow typing, a burst, then idle with nothing
/// recording (a recorder holds the sink busy).
std::optional<Measured> measureProgram(const std::string& name, const std::string& binary,
                                       const XvfbServer& xvfb, const PrivatePulseServer& server, int keys) {
  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-latency-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  const auto starting = recordSink(server);
  KeyRepeater repeater(xvfb, 0.025);
  ProgramSession program(binary, xvfb, server, home, 20);
  const std::vector<double> presses = repeater.stop();
  const std::vector<float> startRecording = starting->stop();
  if (!program.ready()) {
    std::fprintf(stderr, "%s never started playing\n", name.c_str());
    return std::nullopt;
  }
  std::optional<double> firstHeard;
  if (const auto onsets = findOnsets(startRecording); !onsets.empty()) {
    firstHeard = starting->renderedAt(onsets.front());
  }
  pauseUntil(monotonicNow() + 1.0);  // the keys of the start have sounded
  Measured m;
  m.name = name;
  m.toStream = program.streamSeconds() * 1e3;
  if (firstHeard) {
    m.firstSound = (*firstHeard - program.launchedAt()) * 1e3;
    if (const auto listening = loggedAt(home, "listening for keys")) {
      m.listenToSound = (*firstHeard - *listening) * 1e3;
    }
    const auto pressed = std::upper_bound(presses.begin(), presses.end(), *firstHeard);
    if (pressed != presses.begin()) m.firstKey = (*firstHeard - *std::prev(pressed)) * 1e3;
  }
  Display* display = XOpenDisplay(xvfb.display().c_str());
  if (display == nullptr) return std::nullopt;
  const ::KeyCode letter = XKeysymToKeycode(display, XStringToKeysym("j"));
  const auto recorder = recordSink(server);
  if (!recorder->ok()) return std::nullopt;
  const std::vector<pid_t> serverPids = server.pids();

  std::vector<double> slow, burst;
  const double at = typeSlowThenBurst(display, letter, program.pid(), serverPids, keys, slow, burst, m);
  const std::vector<float> recording = recorder->stop();

  pauseUntil(at + kSettleSeconds);
  const double cpu = cpuSecondsOf(program.pid());
  const double serverCpu = cpuOf(serverPids);
  const double switches = contextSwitches(program.pid());
  const double serverSwitches = contextSwitchesOf(serverPids);
  pauseUntil(at + kSettleSeconds + kIdleSeconds);
  m.idleProgram = (cpuSecondsOf(program.pid()) - cpu) * 100 / kIdleSeconds;
  m.idleServer = (cpuOf(serverPids) - serverCpu) * 100 / kIdleSeconds;
  m.wakeupsIdle = (contextSwitches(program.pid()) - switches) / kIdleSeconds;
  m.serverWakeupsIdle = (contextSwitchesOf(serverPids) - serverSwitches) / kIdleSeconds;
  m.rss = residentMB(program.pid());
  {
    // The key after the idle pause, which finds the output let go.
    const auto waking = recordSink(server);
    if (waking->ok()) {
      pauseUntil(monotonicNow() + 0.2);
      double pressed = 0;
      {
        const KeysOnTime keyOnTime;
        pressed = monotonicNow();
        pressKey(display, letter);
      }
      pauseUntil(pressed + 0.5);
      const std::vector<float> heard = waking->stop();
      if (const auto onsets = findOnsets(heard); !onsets.empty()) {
        m.afterIdle = (waking->renderedAt(onsets.front()) - pressed) * 1e3;
      }
    }
  }
  m.afterSwitch = firstKeysAfterSwitches(display, xvfb, server, home);
  program.terminate(2.0);
  program.wait();
  XCloseDisplay(display);
  std::filesystem::remove_all(home);

  hear(*recorder, recording, slow, burst, m);
  m.headlessRss = headlessResidentMB(binary, xvfb, server);
  return m;
}

/// The overlays' share: the same typing at 15 keys/s with each visual shown and without, each a
/// fresh program on the same servers. Keys are held for half the gap, so each one draws a press
/// and a release.
constexpr double kOverlayGapSeconds = 1.0 / 15;
/// Wake-ups at rest are counted from 2 s after the last key, once the panel is gone.
constexpr double kOverlayRestFrom = 2.0, kOverlayRestSeconds = 4.0;

/// A row's overlays, as settings.json fields; the first row has none.
struct OverlayCase {
  const char* name;
  const char* settings;
};
constexpr OverlayCase kOverlayCases[] = {
    {"no overlay", R"("showVisualizer": false)"},
    {"keyboard visualizer", R"("showVisualizer": true, "visualizerMode": "keyboard")"},
    {"combo counter", R"("showVisualizer": true, "visualizerMode": "combo")"},
    {"keystroke badges", R"("showVisualizer": true, "visualizerMode": "keystrokes")"},
    {"keyboard, bezel and notch",
     R"("showVisualizer": true, "visualizerMode": "keyboard", "showBezel": true, "showNotch": true)"},
};

struct OverlayRow {
  std::string name;
  Figures heard;
  double cpu = NAN;  // ms per key
  double wakeupsTyping = NAN, wakeupsRest = NAN;
};

/// A fresh program on the same servers with `settings` (settings.json fields) and `arguments`, readied
/// by `prepare` on its display, then typed at 15 keys/s.
std::optional<OverlayRow> measureTypedRow(const std::string& binary, const XvfbServer& xvfb,
                                          const PrivatePulseServer& server, int keys, const std::string& name,
                                          const char* settings,
                                          const std::vector<std::string>& arguments = {},
                                          const std::function<void(Display*)>& prepare = {}) {
  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-overlay-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / "data" / "ChimeDesk");
  std::ofstream(home / "data" / "ChimeDesk" / "settings.json")
      << R"({"schemaVersion": 1, "onboardingComplete": true, )" << settings << "}\n";
  OverlayRow row;
  row.name = name;
  ProgramSession program(binary, xvfb, server, home, 20, {}, {}, arguments);
  Display* display = program.ready() ? XOpenDisplay(xvfb.display().c_str()) : nullptr;
  if (display != nullptr && prepare) prepare(display);
  const auto recorder = display != nullptr ? recordSink(server) : nullptr;
  if (recorder != nullptr && recorder->ok()) {
    const ::KeyCode letter = XKeysymToKeycode(display, XStringToKeysym("j"));
    std::vector<double> pressed;
    double at = monotonicNow() + 0.5;
    {
      const KeysOnTime onTime;
      const double cpu = cpuSecondsOf(program.pid());
      const double switches = contextSwitches(program.pid());
      const double typingFrom = at;
      for (int i = 0; i < keys; ++i, at += kOverlayGapSeconds) {
        pauseUntil(at);
        pressed.push_back(monotonicNow());
        XTestFakeKeyEvent(display, letter, True, CurrentTime);
        XFlush(display);
        pauseUntil(at + kOverlayGapSeconds / 2);
        XTestFakeKeyEvent(display, letter, False, CurrentTime);
        XFlush(display);
      }
      pauseUntil(at);
      row.cpu = (cpuSecondsOf(program.pid()) - cpu) * 1e3 / keys;
      row.wakeupsTyping = (contextSwitches(program.pid()) - switches) / (monotonicNow() - typingFrom);
    }
    pauseUntil(at + 0.3);
    std::vector<double> rises;
    const std::vector<float> recording = recorder->stop();
    for (std::size_t frame : findRises(recording)) rises.push_back(recorder->renderedAt(frame));
    // A release sounds half a gap after its press: a press's sound is the first rise before that.
    row.heard = match(pressed, rises, kOverlayGapSeconds / 2);
    pauseUntil(at + kOverlayRestFrom);
    const double switches = contextSwitches(program.pid());
    pauseUntil(at + kOverlayRestFrom + kOverlayRestSeconds);
    row.wakeupsRest = (contextSwitches(program.pid()) - switches) / kOverlayRestSeconds;
  }
  if (display != nullptr) XCloseDisplay(display);
  program.terminate(2.0);
  program.wait();
  std::filesystem::remove_all(home);
  if (recorder == nullptr || !recorder->ok()) return std::nullopt;
  return row;
}

/// The settings window's share: the same typing with the window open on each page, or closed, against
/// no window at all; the keys go to a window of another program that has the focus.
struct WindowCase {
  const char* name;
  /// The page's place in the sidebar, top down; -1: no window; -2: the window opened, then closed.
  int tab;
};
constexpr WindowCase kWindowCases[] = {
    {"no window", -1}, {"window closed", -2}, {"Playground", 0}, {"Sound", 1},
    {"Visualizer", 2}, {"Extras", 3},         {"General", 4},    {"About", 5},
};

/// The mapped top-level window of at least `minWidth` named `title`, or none.
Window findWindow(Display* display, const char* title, int minWidth) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes{};
    char* name = nullptr;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
        attributes.width >= minWidth && XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::string_view(name) == title) found = children[i];
    }
    if (name != nullptr) XFree(name);
  }
  if (children != nullptr) XFree(children);
  return found;
}

void tapKey(Display* display, KeySym symbol, KeySym modifier = NoSymbol) {
  const ::KeyCode held = modifier != NoSymbol ? XKeysymToKeycode(display, modifier) : 0;
  if (held != 0) XTestFakeKeyEvent(display, held, True, CurrentTime);
  pressKey(display, XKeysymToKeycode(display, symbol));
  if (held != 0) XTestFakeKeyEvent(display, held, False, CurrentTime);
  XFlush(display);
  pauseUntil(monotonicNow() + 0.15);
}

/// Opens the page as a user does from the keyboard: a click on the first tab, Down to the page,
/// Return; or closes the window with Ctrl+W. Then a plain window of our own, beside the settings
/// window, takes the focus and the pointer, as another program being typed in. The window is left
/// for the program's life (it goes with the display connection).
void openPage(Display* display, const WindowCase& page) {
  for (const double until = monotonicNow() + 5;
       findWindow(display, "Plinkhaven", 600) == 0 && monotonicNow() < until;)
    pauseUntil(monotonicNow() + 0.05);
  const Window settings = findWindow(display, "Plinkhaven", 600);
  XWindowAttributes at{};
  if (settings != 0 && XGetWindowAttributes(display, settings, &at) != 0) {
    // The first tab stands below the brand and its section's heading, 40 high.
    XTestFakeMotionEvent(display, -1, at.x + 90, at.y + 125, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    pauseUntil(monotonicNow() + 0.3);
    if (page.tab == -2) {
      tapKey(display, XK_w, XK_Control_L);
    } else {
      for (int i = 0; i < page.tab; ++i) tapKey(display, XK_Down);
      if (page.tab > 0) tapKey(display, XK_Return);
    }
  }
  const Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 140, 140, 0, 0, 0);
  XMapWindow(display, own);
  XSync(display, False);
  pauseUntil(monotonicNow() + 0.2);
  XSetInputFocus(display, own, RevertToParent, CurrentTime);
  XTestFakeMotionEvent(display, -1, 70, 70, CurrentTime);
  XSync(display, False);
  // The page is built and drawn, the keys of the walk have rung out.
  pauseUntil(monotonicNow() + 2.0);
}

/// The baseline: pacat handed a click at each key time, slow and in a burst.
Measured measurePacat(const PrivatePulseServer& server, int keys) {
  Measured m;
  m.name = "pacat handed a click";
  const auto recorder = recordSink(server);
  int feed[2];
  if (!recorder->ok() || pipe2(feed, O_CLOEXEC) != 0) return m;
  fcntl(feed[1], F_SETFL, O_NONBLOCK);
  const pid_t player = spawnReading({"pacat", "-s", server.address(), "--raw", "--format=float32le",
                                     "--rate=48000", "--channels=2", "--latency-msec=11"},
                                    feed[0]);
  close(feed[0]);
  if (player < 0) return m;
  const std::vector<float> sound = click();
  std::vector<double> slow, burst;
  const KeysOnTime onTime;
  double at = monotonicNow() + 1.0;
  double cpu = cpuSecondsOf(player);
  for (int i = 0; i < keys; ++i, at += kGapSeconds) {
    pauseUntil(at + slowKeyOffset(i));
    slow.push_back(monotonicNow());
    [[maybe_unused]] const ssize_t written = write(feed[1], sound.data(), sound.size() * sizeof(float));
  }
  pauseUntil(at);
  m.cpuSlow = (cpuSecondsOf(player) - cpu) * 1e3 / keys;
  cpu = cpuSecondsOf(player);
  for (int i = 0; i < keys; ++i, at += kBurstGapSeconds) {
    pauseUntil(at);
    burst.push_back(monotonicNow());
    [[maybe_unused]] const ssize_t written = write(feed[1], sound.data(), sound.size() * sizeof(float));
  }
  pauseUntil(at + 0.3);
  m.cpuBurst = (cpuSecondsOf(player) - cpu) * 1e3 / keys;
  m.rss = residentMB(player);
  close(feed[1]);
  waitpid(player, nullptr, 0);
  hear(*recorder, recorder->stop(), slow, burst, m);
  return m;
}

double ms(const Figures& f, double p) { return percentile(f.latencies, p) * 1e3; }

double maxMs(const Figures& f) {
  return f.latencies.empty() ? NAN : *std::max_element(f.latencies.begin(), f.latencies.end()) * 1e3;
}

void printMeasured(const Measured& m) {
  std::printf(
      "%-28s %5.1f %5.1f %5.1f %3d | %5.1f %5.1f %5.1f %3d | %6.2f %6.2f %6.2f | %6.2f %6.2f | %6.0f %6.1f "
      "%6.1f | %5.0f %5.0f | %5.0f %5.0f %5.1f %5.0f | %5.1f | %5.1f %5.1f %3d | %3d %3d\n",
      m.name.c_str(), ms(m.slow, 0.5), ms(m.slow, 0.9), maxMs(m.slow), m.slow.missing, ms(m.burst, 0.5),
      ms(m.burst, 0.9), maxMs(m.burst), m.burst.missing, m.cpuSlow, m.cpuBurst, m.serverSlow, m.idleProgram,
      m.idleServer, m.wakeupsTyping, m.wakeupsIdle, m.serverWakeupsIdle, m.rss, m.headlessRss, m.toStream,
      m.firstSound, m.firstKey, m.listenToSound, m.afterIdle, ms(m.afterSwitch, 0.5), maxMs(m.afterSwitch),
      m.afterSwitch.missing, m.dropouts.atStart, m.dropouts.inside);
}

void printOverlayRows(const std::vector<OverlayRow>& rows) {
  for (const OverlayRow& r : rows) {
    std::printf("%-28s %5.1f %5.1f %5.1f %3d | %6.2f | %6.0f %6.1f\n", r.name.c_str(), ms(r.heard, 0.5),
                ms(r.heard, 0.9), maxMs(r.heard), r.heard.missing, r.cpu, r.wakeupsTyping, r.wakeupsRest);
  }
  const OverlayRow& off = rows.front();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const OverlayRow& on = rows[i];
    std::printf(
        "  %s - %s: CPU %+.2f ms/key (%.2f x) | key→sound median %.2f p90 %.2f (ratios) | wake/s typing "
        "%.2f, at rest %.2f (ratios)\n",
        on.name.c_str(), off.name.c_str(), on.cpu - off.cpu, on.cpu / off.cpu,
        ms(on.heard, 0.5) / ms(off.heard, 0.5), ms(on.heard, 0.9) / ms(off.heard, 0.9),
        on.wakeupsTyping / off.wakeupsTyping, on.wakeupsRest / off.wakeupsRest);
  }
}

/// This program's figures divided by another row's: below 1 is better for every column.
void printRatios(const Measured& m, const Measured& base) {
  std::printf(
      "  %s / %s: slow median %.2f p90 %.2f max %.2f | burst median %.2f p90 %.2f | CPU/key slow %.2f "
      "burst %.2f | wake/s typing %.2f | RSS %.2f headless %.2f | launch→first sound %.2f | first key after "
      "a "
      "switch median %.2f max %.2f\n",
      m.name.c_str(), base.name.c_str(), ms(m.slow, 0.5) / ms(base.slow, 0.5),
      ms(m.slow, 0.9) / ms(base.slow, 0.9), maxMs(m.slow) / maxMs(base.slow),
      ms(m.burst, 0.5) / ms(base.burst, 0.5), ms(m.burst, 0.9) / ms(base.burst, 0.9),
      m.cpuSlow / base.cpuSlow, m.cpuBurst / base.cpuBurst, m.wakeupsTyping / base.wakeupsTyping,
      m.rss / base.rss, m.headlessRss / base.headlessRss, m.firstSound / base.firstSound,
      ms(m.afterSwitch, 0.5) / ms(base.afterSwitch, 0.5), maxMs(m.afterSwitch) / maxMs(base.afterSwitch));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <plinkhaven> [keys] [previous plinkhaven]\n", argv[0]);
    return 2;
  }
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  std::vector<std::pair<std::string, std::string>> programs{{"plinkhaven", argv[1]}};
  if (argc > 3) programs.emplace_back("previous plinkhaven", argv[3]);
  signal(SIGPIPE, SIG_IGN);

  std::printf(
      "%d keys at %.0f ms (slow) and at %.0f ms (burst); latency key to onset at the server's sink, ms\n",
      keys, kGapSeconds * 1e3, kBurstGapSeconds * 1e3);
  std::printf("%-28s %-23s | %-23s | %-20s | %-13s | %-20s | %-11s | %s | %s | %s | %s\n", "",
              "slow: med p90 max miss", "burst: med p90 max miss", "CPU ms/key: slow burst server",
              "idle %: prog server", "wake/s: typing idle, idle server", "RSS MB: windowed headless",
              "ms: launch→stream, launch→first sound, its key→sound, listening→first sound",
              "ms: key after idle→sound", "first key after a switch→sound: med max miss",
              "underruns heard: at a sound's start, inside");
  // SERVERS=pulseaudio or SERVERS=pipewire measures on one server only; OVERLAYS_ONLY=1 only the
  // overlay rows, WINDOW_ONLY=1 only the settings window's rows.
  const char* only = std::getenv("SERVERS");
  const bool overlaysOnly = std::getenv("OVERLAYS_ONLY") != nullptr;
  const bool windowOnly = std::getenv("WINDOW_ONLY") != nullptr;
  for (const ServerKind kind : {ServerKind::PulseAudio, ServerKind::PipeWire}) {
    const char* kindName = kind == ServerKind::PipeWire ? "pipewire" : "pulseaudio";
    if (only != nullptr && *only != '\0' && std::string_view(only) != kindName) continue;
    XvfbServer xvfb;
    PrivatePulseServer server({}, kind);
    if (xvfb.display().empty() || !server.ready()) {
      std::fprintf(stderr, "cannot start Xvfb or the sound server: %s\n", server.why().c_str());
      continue;
    }
    std::printf("-- %s\n",
                kind == ServerKind::PipeWire ? "PipeWire (pipewire-pulse, wireplumber)" : "PulseAudio");
    if (!overlaysOnly && !windowOnly) {
      std::vector<Measured> rows;
      for (const auto& [name, binary] : programs) {
        if (auto m = measureProgram(name, binary, xvfb, server, keys)) rows.push_back(*m);
      }
      rows.push_back(measurePacat(server, keys));
      for (const Measured& m : rows) printMeasured(m);
      for (std::size_t i = 0; i + 1 < rows.size(); ++i) printRatios(rows[0], rows[i + 1]);
      std::fflush(stdout);
    }
    const auto heading = [&](const char* what) {
      std::printf("-- %s: %d keys at 15/s, each held %.0f ms\n", what, keys, kOverlayGapSeconds / 2 * 1e3);
      std::printf("%-28s %-23s | %-6s | %s\n", "", "key→sound: med p90 max miss", "CPU ms/key",
                  "wake/s: typing, from 2 s after the last key");
    };
    if (!windowOnly) {
      // Each case in turn for every program, so that a change of the machine's load falls on all.
      std::vector<std::vector<OverlayRow>> overlayRows(programs.size());
      for (const OverlayCase& overlays : kOverlayCases) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
          // Started as at login, so no settings window opens: its own cost per key would drown the
          // overlays'.
          if (auto row = measureTypedRow(programs[p].second, xvfb, server, keys, overlays.name,
                                         overlays.settings, {"--login-item"})) {
            overlayRows[p].push_back(*row);
          }
        }
      }
      for (std::size_t p = 0; p < programs.size(); ++p) {
        if (overlayRows[p].size() != std::size(kOverlayCases)) continue;
        heading(("the overlays, " + programs[p].first).c_str());
        printOverlayRows(overlayRows[p]);
      }
      if (programs.size() > 1 && overlayRows[0].size() == std::size(kOverlayCases) &&
          overlayRows[1].size() == std::size(kOverlayCases)) {
        const auto over = [](const std::vector<OverlayRow>& rows, std::size_t i) {
          return rows[i].cpu - rows.front().cpu;
        };
        for (std::size_t i = 1; i < std::size(kOverlayCases); ++i) {
          std::printf("  %s over no overlay, CPU ms/key: %s %+.2f | %s %+.2f\n", kOverlayCases[i].name,
                      programs[0].first.c_str(), over(overlayRows[0], i), programs[1].first.c_str(),
                      over(overlayRows[1], i));
        }
      }
      std::fflush(stdout);
    }
    if (!overlaysOnly) {
      // Each case in turn for every program, so that a change of the machine's load falls on all.
      std::vector<std::vector<OverlayRow>> windowRows(programs.size());
      for (const WindowCase& page : kWindowCases) {
        if (const char* rows = std::getenv("WINDOW_ROWS");
            rows != nullptr && std::string_view(rows).find(page.name) == std::string_view::npos)
          continue;
        const std::vector<std::string> arguments =
            page.tab == -1 ? std::vector<std::string>{"--login-item"} : std::vector<std::string>{};
        for (std::size_t p = 0; p < programs.size(); ++p) {
          if (auto row = measureTypedRow(programs[p].second, xvfb, server, keys, page.name,
                                         R"("showVisualizer": false)", arguments,
                                         [&page](Display* display) { openPage(display, page); })) {
            windowRows[p].push_back(*row);
          }
        }
      }
      for (std::size_t p = 0; p < programs.size(); ++p) {
        if (windowRows[p].empty()) continue;
        heading(("the settings window, " + programs[p].first + ", keys typed in another window").c_str());
        printOverlayRows(windowRows[p]);
      }
      if (programs.size() > 1 && windowRows[0].size() == windowRows[1].size()) {
        for (std::size_t i = 0; i < windowRows[0].size(); ++i) {
          const OverlayRow &now = windowRows[0][i], &before = windowRows[1][i];
          std::printf("  %s, %s / %s: CPU/key %.2f | key→sound median %.2f\n", now.name.c_str(),
                      programs[0].first.c_str(), programs[1].first.c_str(), now.cpu / before.cpu,
                      ms(now.heard, 0.5) / ms(before.heard, 0.5));
        }
      }
      std::fflush(stdout);
    }
  }
  return 0;
}
