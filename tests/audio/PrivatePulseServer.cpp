#include "PrivatePulseServer.hpp"

#include "ChildProcess.hpp"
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
#include <mutex>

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

PrivatePulseServer::PrivatePulseServer(const std::string& sinkProperties) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plinkhaven-pulse-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    why_ = "cannot make a temp folder";
    return;
  }
  folder_ = pattern;
  const std::string sink =
      "module-null-sink sink_name=keysink rate=48000" + (sinkProperties.empty() ? "" : " " + sinkProperties);
  const UniqueFd log = openLog(folder_ + "/server.log");
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                               "--use-pid-file=no", "--disable-shm=no", "-L",
                               "module-native-protocol-unix socket=" + folder_ + "/native", "-L", sink},
      std::vector<std::string>{"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_,
                               "XDG_CONFIG_HOME=" + folder_ + "/config"},
      log.get(), log.get());
  if (server_->pid() < 0) {
    server_.reset();
    why_ = "cannot start pulseaudio";
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (server_->exited()) {
      server_.reset();
      why_ = "pulseaudio exited at start (is it installed?)";
      return;
    }
    if (queryPulse(address(), 200)) {
      ready_ = true;
      return;
    }
    poll(nullptr, 0, 20);  // the socket is not there yet
  }
  why_ = "pulseaudio did not answer within 10 s";
}

PrivatePulseServer::~PrivatePulseServer() {
  kill();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

void PrivatePulseServer::kill() {
  if (server_) {
    server_->signal(SIGCONT);  // a frozen server would not act on the kill before
    server_->signal(SIGKILL);
    server_.reset();
  }
}

void PrivatePulseServer::freeze(bool frozen) {
  if (server_) server_->signal(frozen ? SIGSTOP : SIGCONT);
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
  ok_ = state_->stream != nullptr && server.restartSinkClock();
  if (!ok_) return;
  thread_ = std::thread([s = state_.get()] {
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

MonitorRecorder::~MonitorRecorder() {
  stop();
  if (state_->stream != nullptr) pa_simple_free(state_->stream);
}

std::vector<float> MonitorRecorder::stop() {
  state_->stop.store(true);
  if (thread_.joinable()) thread_.join();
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
