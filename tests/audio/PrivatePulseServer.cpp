#include "PrivatePulseServer.hpp"

#include "ChildProcess.hpp"
#include "PrivateBus.hpp"
#include "audio/RenderThread.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "common/UniqueFd.hpp"

#include <pulse/simple.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace plinkhaven {

namespace {

/// Opens the log that the server and pactl write their chatter to.
UniqueFd openLog(const std::string& path) {
  return UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
}

}  // namespace

PrivatePulseServer::PrivatePulseServer(const std::string& sinkProperties, ServerKind kind) : kind_(kind) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plinkhaven-pulse-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    why_ = "cannot make a temp folder";
    return;
  }
  folder_ = pattern;
  const std::string sink =
      "module-null-sink sink_name=keysink rate=48000" + (sinkProperties.empty() ? "" : " " + sinkProperties);
  const UniqueFd log = openLog(folder_ + "/server.log");
  if (kind_ == ServerKind::PulseAudio) {
    socket_ = folder_ + "/native";
    if (!start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                "--disable-shm=no", "-L", "module-native-protocol-unix socket=" + socket_, "-L", sink},
               log.get())) {
      return;
    }
  } else {
    // The session manager will not run without a session bus.
    bus_ = std::make_unique<PrivateBus>();
    socket_ = folder_ + "/pulse/native";
    if (bus_->address().empty()) {
      why_ = "cannot start dbus-daemon";
      return;
    }
    // The recorder's Pulse stream may run at the 128 frames our own stream asks for: held at
    // Pulse's usual 256, the graph changed its quantum at every wake of the output, and each
    // change lost about 2 ms of the recording, which took the recorded times away from the played.
    const std::filesystem::path dropIns = folder_ + "/config/pipewire/pipewire-pulse.conf.d";
    std::filesystem::create_directories(dropIns);
    std::ofstream(dropIns / "recorder.conf")
        << "pulse.properties = { pulse.min.frag = 128/48000 pulse.min.quantum = 128/48000 }\n";
    if (!start({"pipewire"}, log.get())) return;
    const auto socketDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(folder_ + "/pipewire-0") &&
           std::chrono::steady_clock::now() < socketDeadline) {
      poll(nullptr, 0, 10);
    }
    if (!start({"wireplumber"}, log.get()) || !start({"pipewire-pulse"}, log.get())) return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    for (auto& process : processes_) {
      if (process->exited()) {
        why_ = "a sound server process exited at start (is it installed?)";
        processes_.clear();
        return;
      }
    }
    if (queryPulse(address(), 200)) {
      ready_ = kind_ == ServerKind::PulseAudio ||
               (pactl({"load-module", "module-null-sink", "sink_name=keysink", "rate=48000"}) &&
                pactl({"set-default-sink", "keysink"}));
      if (!ready_) why_ = "the PipeWire null sink could not be made";
      return;
    }
    poll(nullptr, 0, 20);  // the socket is not there yet
  }
  why_ = "the sound server did not answer within 10 s";
}

std::vector<std::string> PrivatePulseServer::environment() const {
  std::vector<std::string> env{"PULSE_SERVER=" + address()};
  if (kind_ == ServerKind::PipeWire) {
    env.push_back("PIPEWIRE_RUNTIME_DIR=" + folder_);
    env.push_back("PIPEWIRE_REMOTE=" + pipeWireRemote());
  } else {
    env.push_back("PIPEWIRE_REMOTE=" + folder_ + "/no-pipewire");
  }
  return env;
}

bool PrivatePulseServer::start(const std::vector<std::string>& argv, int log) {
  std::vector<std::string> env{"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_,
                               "XDG_CONFIG_HOME=" + folder_ + "/config"};
  if (kind_ == ServerKind::PipeWire) {
    env.insert(env.end(), {"PIPEWIRE_RUNTIME_DIR=" + folder_, "DBUS_SESSION_BUS_ADDRESS=" + bus_->address(),
                           "PIPEWIRE_REMOTE=pipewire-0", "DISPLAY=", "WAYLAND_DISPLAY="});
  }
  auto process = std::make_unique<ChildProcess>(argv, env, log, log);
  if (process->pid() < 0) {
    why_ = "cannot start " + argv.front();
    return false;
  }
  processes_.push_back(std::move(process));
  return true;
}

PrivatePulseServer::~PrivatePulseServer() {
  kill();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::vector<pid_t> PrivatePulseServer::pids() const {
  std::vector<pid_t> pids;
  for (const auto& process : processes_) pids.push_back(process->pid());
  return pids;
}

void PrivatePulseServer::kill() {
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
    (*it)->signal(SIGCONT);  // a frozen server would not act on the kill before
    (*it)->signal(SIGKILL);
  }
  processes_.clear();
}

void PrivatePulseServer::freeze(bool frozen) {
  for (auto& process : processes_) process->signal(frozen ? SIGSTOP : SIGCONT);
}

bool PrivatePulseServer::pactl(const std::vector<std::string>& arguments, std::string* output) const {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> argv{"pactl", "-s", address()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const UniqueFd log = openLog(folder_ + "/pactl.log");
  ChildProcess tool(argv, {"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_}, fds[1], log.get());
  close(fds[1]);
  std::string text;
  std::array<char, 4096> chunk{};
  for (ssize_t n; (n = read(fds[0], chunk.data(), chunk.size())) > 0;)
    text.append(chunk.data(), static_cast<size_t>(n));
  close(fds[0]);
  const int status = tool.wait();
  if (output != nullptr) *output = text;
  return status == 0;
}

bool PrivatePulseServer::restartSinkClock() const {
  return pactl({"suspend-sink", "keysink", "1"}) && pactl({"suspend-sink", "keysink", "0"});
}

struct MonitorRecorder::State {
  pa_simple* stream = nullptr;
  size_t fragmentSamples = 0;
  std::vector<std::pair<size_t, double>> arrivals;  // sample index after the fragment, time
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<float> samples;
};

MonitorRecorder::MonitorRecorder(const PrivatePulseServer& server, int fragmentFrames)
    : state_(std::make_unique<State>()) {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
  state_->fragmentSamples = static_cast<size_t>(fragmentFrames) * 2;
  const auto fragmentBytes = static_cast<uint32_t>(state_->fragmentSamples * sizeof(float));
  const pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                            static_cast<uint32_t>(-1), fragmentBytes};
  int error = 0;
  state_->stream = pa_simple_new(server.address().c_str(), "Plinkhaven tests", PA_STREAM_RECORD,
                                 "keysink.monitor", "monitor", &spec, nullptr, &attr, &error);
  // Only PulseAudio's null sink runs ahead while idle; PipeWire's follows the graph's clock.
  ok_ = state_->stream != nullptr && (server.kind() == ServerKind::PipeWire || server.restartSinkClock());
  if (!ok_) return;
  thread_ = std::thread([s = state_.get()] {
    raiseAudioThreadPriority();  // a late reader on a busy machine would lose fragments
    std::vector<float> chunk(s->fragmentSamples);
    while (!s->stop.load()) {
      if (pa_simple_read(s->stream, chunk.data(), chunk.size() * sizeof(float), nullptr) < 0) break;
      const double now =
          std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      std::lock_guard lock(s->mutex);
      s->samples.insert(s->samples.end(), chunk.begin(), chunk.end());
      s->arrivals.emplace_back(s->samples.size(), now);
      s->arrived.notify_all();
    }
  });
}

double MonitorRecorder::arrival(size_t index) const {
  const auto found =
      std::upper_bound(state_->arrivals.begin(), state_->arrivals.end(), index,
                       [](size_t i, const std::pair<size_t, double>& a) { return i < a.first; });
  return found == state_->arrivals.end() ? 0.0 : found->second;
}

MonitorRecorder::~MonitorRecorder() { stop(); }

// The stream goes with the reading: left connected, it would keep the server's sink busy.
std::vector<float> MonitorRecorder::stop() {
  state_->stop.store(true);
  if (thread_.joinable()) thread_.join();
  if (state_->stream != nullptr) pa_simple_free(std::exchange(state_->stream, nullptr));
  std::lock_guard lock(state_->mutex);
  return state_->samples;
}

bool MonitorRecorder::waitForSound(float level, double seconds) {
  std::unique_lock lock(state_->mutex);
  size_t checked = 0;
  return state_->arrived.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
    for (; checked < state_->samples.size(); ++checked) {
      if (std::fabs(state_->samples[checked]) > level) return true;
    }
    return false;
  });
}

}  // namespace plinkhaven
