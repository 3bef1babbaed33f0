#include "ProgramSession.hpp"

#include "PrivatePulseServer.hpp"
#include "XvfbServer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

namespace plinkhaven {

namespace {

/// Reads `fd` line by line until one contains `text`; false after `timeoutSeconds`.
bool waitForLine(int fd, const std::string& text, double timeoutSeconds) {
  const double deadline = monotonicNow() + timeoutSeconds;
  std::string line;
  for (;;) {
    const int left = static_cast<int>((deadline - monotonicNow()) * 1000);
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    if (left <= 0 || ::poll(&p, 1, left) != 1 || ::read(fd, &c, 1) != 1) return false;
    if (c != '\n') {
      line += c;
    } else if (line.find(text) != std::string::npos) {
      return true;
    } else {
      line.clear();
    }
  }
}

/// Reads the file at `path` until it contains `text`; false after `timeoutSeconds`.
bool waitForText(const std::filesystem::path& path, const std::string& text, double timeoutSeconds) {
  for (const double deadline = monotonicNow() + timeoutSeconds;; pauseUntil(monotonicNow() + 0.02)) {
    std::ifstream in(path);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.find(text) != std::string::npos) return true;
    if (monotonicNow() > deadline) return false;
  }
}

/// Waits until the process spends less than a tenth of a core for a tenth of a second: its start
/// (views, the sound bank) is over. False after `timeoutSeconds`.
bool waitUntilSettled(pid_t pid, double timeoutSeconds) {
  const double deadline = monotonicNow() + timeoutSeconds;
  double before = cpuSecondsOf(pid);
  for (double at = monotonicNow() + 0.1; at < deadline; at += 0.1) {
    pauseUntil(at);
    const double now = cpuSecondsOf(pid);
    if (now - std::exchange(before, now) < 0.01) return true;
  }
  return false;
}

}  // namespace

double cpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

double monotonicNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void pauseUntil(double seconds) {
  const auto whole = static_cast<time_t>(seconds);
  const timespec at{whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e9)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

ProgramSession::ProgramSession(const std::string& binary, const XvfbServer& display,
                               const PrivatePulseServer& sound, const std::filesystem::path& home,
                               double timeoutSeconds, const std::vector<std::string>& env,
                               const std::function<void()>& onStream,
                               const std::vector<std::string>& arguments)
    : log_(home / "state" / "plinkhaven" / "plinkhaven.log") {
  const std::string none = "unix:path=" + (home / "none").string();
  // The first setting of a name is the one the program sees.
  std::vector<std::string> environment = env;
  for (std::string entry : sound.environment()) environment.push_back(std::move(entry));
  for (std::string entry : {"DISPLAY=" + display.display(), "XDG_DATA_HOME=" + (home / "data").string(),
                            "XDG_CONFIG_HOME=" + (home / "config").string(),
                            "XDG_STATE_HOME=" + (home / "state").string(), "XDG_RUNTIME_DIR=" + home.string(),
                            "DBUS_SYSTEM_BUS_ADDRESS=" + none, "DBUS_SESSION_BUS_ADDRESS=" + none}) {
    environment.push_back(std::move(entry));
  }
  std::vector<std::string> command{binary};
  command.insert(command.end(), arguments.begin(), arguments.end());
  if (timeoutSeconds <= 0) {
    launchedAt_ = monotonicNow();
    program_ = std::make_unique<ChildProcess>(command, environment);
    return;
  }
  // The server announces the program's playback stream; subscribe before the program starts.
  int events[2];
  if (::pipe2(events, O_CLOEXEC) != 0) return;
  ChildProcess subscription({"pactl", "-s", sound.address(), "subscribe"}, {}, events[1]);
  ::close(events[1]);
  launchedAt_ = monotonicNow();
  program_ = std::make_unique<ChildProcess>(command, environment);
  const bool streaming = program_->pid() > 0 && waitForLine(events[0], "'new' on sink-input", timeoutSeconds);
  ::close(events[0]);
  if (!streaming) return;
  streamSeconds_ = monotonicNow() - launchedAt_;
  if (onStream) onStream();
  // The output comes up before the sound bank is decoded and while the views load: typing starts
  // once the bank is complete (a key before that is skipped) and the program is done starting. The
  // log line, not the quiet alone: a starved process looks quiet too.
  ready_ = waitForText(log_, "sound engine ready", timeoutSeconds) &&
           waitUntilSettled(program_->pid(), timeoutSeconds);
}

bool ProgramSession::terminate(double timeoutSeconds) {
  const pid_t pid = program_->pid();
  if (pid <= 0 || ::kill(pid, SIGTERM) != 0) return false;
  const bool ended = endsWithin(timeoutSeconds);
  if (!ended) ::kill(pid, SIGKILL);
  return ended;
}

bool ProgramSession::endsWithin(double timeoutSeconds) const {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, program_->pid(), 0));
  pollfd p{pidfd, POLLIN, 0};
  const bool ended = pidfd >= 0 && ::poll(&p, 1, static_cast<int>(timeoutSeconds * 1000)) == 1;
  if (pidfd >= 0) ::close(pidfd);
  return ended;
}

bool ProgramSession::logs(const std::string& text, double timeoutSeconds) const {
  return waitForText(log_, text, timeoutSeconds);
}

}  // namespace plinkhaven
