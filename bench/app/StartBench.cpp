// How quickly the program starts, measured from outside on a private Xvfb and a private PulseAudio,
// each against a baseline started the same way in the same run:
// - launch to its first window painted (the welcome window of a first start), against a plain Qt
//   Quick window of the same size;
// - launch to the first key heard, a key pressed every 50 ms from the moment of launch, against
//   pacat playing a click as soon as it runs.
// Rounds alternate between the program and its baseline; medians and their ratios are printed. An
// earlier build of the program, when given, takes its turn in each round too, so the two builds
// meet the same load.
//
//   start_bench <plinkhaven> <plain-quick-window> [rounds] [earlier-plinkhaven]
#include "ChildProcess.hpp"
#include "KeyRepeater.hpp"
#include "OnsetFinder.hpp"
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "SinkRecording.hpp"
#include "XvfbServer.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace plinkhaven;

namespace {

constexpr double kKeyPeriodSeconds = 0.05;
constexpr double kGiveUpSeconds = 20;
constexpr int kRate = 48000;

double median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Painted {
  double seconds = NAN;  // from launch
  int width = 0, height = 0;
};

/// An empty home for one start, private as a session's runtime folder is.
std::filesystem::path freshHome() {
  const auto home = std::filesystem::temp_directory_path() / ("plinkhaven-start-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  std::filesystem::permissions(home, std::filesystem::perms::owner_all);
  return home;
}

/// A shown top-level window of at least 100 x 100 whose picture is not one colour: drawn.
std::optional<Painted> paintedWindow(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return {};
  std::optional<Painted> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable || a.width < 100 ||
        a.height < 100)
      continue;
    XImage* image = XGetImage(display, children[i], 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (image == nullptr) continue;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < a.height && !varied; y += 2)
      for (int x = 0; x < a.width && !varied; x += 2) varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    if (varied) found = Painted{NAN, a.width, a.height};
  }
  XFree(children);
  return found;
}

/// Starts `binary` on fresh folders and looks every 5 ms for its first window painted.
std::optional<Painted> launchToPainted(const std::string& binary, const XvfbServer& xvfb,
                                       const PrivatePulseServer& server,
                                       const std::vector<std::string>& env) {
  Display* display = XOpenDisplay(xvfb.display().c_str());
  if (display == nullptr) return {};
  const std::filesystem::path home = freshHome();
  std::optional<Painted> painted;
  {
    ProgramSession program(binary, xvfb, server, home, 0, env);
    for (double at = monotonicNow(); at - program.launchedAt() < kGiveUpSeconds; at += 0.005) {
      pauseUntil(at);
      if ((painted = paintedWindow(display))) {
        painted->seconds = monotonicNow() - program.launchedAt();
        break;
      }
    }
    program.terminate(2.0);
    program.wait();
  }
  XCloseDisplay(display);
  std::filesystem::remove_all(home);
  return painted;
}

/// Seconds from `launchedAt` to the first sound in `recording`.
std::optional<double> firstSoundAfter(const SinkRecording& recorder, const std::vector<float>& recording,
                                      double launchedAt) {
  const std::vector<std::size_t> onsets = findOnsets(recording);
  if (onsets.empty()) return {};
  return recorder.renderedAt(onsets.front()) - launchedAt;
}

/// The program on fresh folders, a key pressed every 50 ms from its launch until it is ready.
std::optional<double> launchToFirstKey(const std::string& binary, const XvfbServer& xvfb,
                                       const PrivatePulseServer& server) {
  const std::filesystem::path home = freshHome();
  const auto recorder = recordSink(server);
  if (!recorder->ok()) return {};
  std::optional<double> heard;
  {
    KeyRepeater keys(xvfb, kKeyPeriodSeconds);
    ProgramSession program(binary, xvfb, server, home, kGiveUpSeconds);
    keys.stop();
    pauseUntil(monotonicNow() + 0.3);  // the last keys have sounded
    if (program.ready()) heard = firstSoundAfter(*recorder, recorder->stop(), program.launchedAt());
    program.terminate(2.0);
    program.wait();
  }
  std::filesystem::remove_all(home);
  return heard;
}

/// The baseline: pacat started with a 20 ms click to play.
std::optional<double> launchToPacatClick(const PrivatePulseServer& server) {
  const auto clickFile =
      std::filesystem::temp_directory_path() / ("plinkhaven-click-" + std::to_string(getpid()) + ".raw");
  {
    std::ofstream out(clickFile, std::ios::binary);
    for (int i = 0; i < kRate / 50; ++i) {
      const float v = 0.5f * std::exp(-static_cast<float>(i) / 150.0f) *
                      std::sin(2.0f * 3.14159265f * 2000.0f * static_cast<float>(i) / kRate);
      out.write(reinterpret_cast<const char*>(&v), sizeof v);
      out.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
  }
  const auto recorder = recordSink(server);
  if (!recorder->ok()) return {};
  const double launchedAt = monotonicNow();
  {
    ChildProcess player({"pacat", "-s", server.address(), "--raw", "--format=float32le", "--rate=48000",
                         "--channels=2", "--latency-msec=11", clickFile.string()});
    player.wait();
  }
  pauseUntil(monotonicNow() + 0.3);
  std::filesystem::remove(clickFile);
  return firstSoundAfter(*recorder, recorder->stop(), launchedAt);
}

void printRow(const char* name, const std::vector<double>& seconds) {
  std::printf("%-40s median %7.1f ms   (", name, median(seconds) * 1e3);
  for (double s : seconds) std::printf(" %.0f", s * 1e3);
  std::printf(" )\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <plinkhaven> <plain-quick-window> [rounds] [earlier-plinkhaven]\n",
                 argv[0]);
    return 2;
  }
  const std::string program = argv[1], plain = argv[2];
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  const std::string earlier = argc > 4 ? argv[4] : "";
  XvfbServer xvfb;
  PrivatePulseServer server;
  if (xvfb.display().empty() || !server.ready()) {
    std::fprintf(stderr, "cannot start Xvfb or PulseAudio: %s\n", server.why().c_str());
    return 1;
  }

  std::vector<double> windowProgram, windowEarlier, windowPlain;
  std::string size;
  for (int i = 0; i < rounds; ++i) {
    const auto painted = launchToPainted(program, xvfb, server, {});
    if (!painted) {
      std::fprintf(stderr, "the program painted no window\n");
      return 1;
    }
    windowProgram.push_back(painted->seconds);
    size = std::to_string(painted->width) + "x" + std::to_string(painted->height);
    if (!earlier.empty()) {
      if (const auto earlierPainted = launchToPainted(earlier, xvfb, server, {})) {
        windowEarlier.push_back(earlierPainted->seconds);
      }
    }
    if (const auto plainPainted = launchToPainted(plain, xvfb, server, {"PLAIN_WINDOW_SIZE=" + size})) {
      windowPlain.push_back(plainPainted->seconds);
    }
  }
  std::vector<double> keyProgram, keyEarlier, keyPacat;
  for (int i = 0; i < rounds; ++i) {
    if (const auto heard = launchToFirstKey(program, xvfb, server)) keyProgram.push_back(*heard);
    if (!earlier.empty()) {
      if (const auto heard = launchToFirstKey(earlier, xvfb, server)) keyEarlier.push_back(*heard);
    }
    if (const auto heard = launchToPacatClick(server)) keyPacat.push_back(*heard);
  }

  std::printf("launch to first window painted (%s), %d rounds\n", size.c_str(), rounds);
  printRow("plinkhaven, welcome window", windowProgram);
  if (!earlier.empty()) printRow("plinkhaven, earlier build", windowEarlier);
  printRow("plain Qt Quick window, same size", windowPlain);
  std::printf("  ratio %.2f\n", median(windowProgram) / median(windowPlain));
  if (!earlier.empty())
    std::printf("  earlier build's ratio %.2f\n", median(windowEarlier) / median(windowPlain));
  std::printf("launch to first key heard (a key every %.0f ms from launch), %d rounds\n",
              kKeyPeriodSeconds * 1e3, rounds);
  printRow("plinkhaven", keyProgram);
  if (!earlier.empty()) printRow("plinkhaven, earlier build", keyEarlier);
  printRow("pacat playing a click", keyPacat);
  std::printf("  ratio %.2f\n", median(keyProgram) / median(keyPacat));
  if (!earlier.empty()) std::printf("  earlier build's ratio %.2f\n", median(keyEarlier) / median(keyPacat));
  return 0;
}
