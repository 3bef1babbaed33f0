#include "PrivatePulseServer.hpp"

#include "audio/pulse/PulseDevices.hpp"

#include <pulse/simple.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log,
            int outFd = -1) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    bool overridden = false;
    for (const auto& mine : env) {
      overridden |= entry.compare(0, entry.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
    }
    if (!overridden) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    dup2(outFd >= 0 ? outFd : logFd, 1);
    dup2(logFd, 2);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

PrivatePulseServer::PrivatePulseServer(const std::string& sinkProperties) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plinkhaven-pulse-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    why_ = "cannot make a temp folder";
    return;
  }
  folder_ = pattern;
  const std::string sink = "module-null-sink sink_name=keysink rate=48000" +
                           (sinkProperties.empty() ? "" : " " + sinkProperties);
  pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                "--disable-shm=no", "-L", "module-native-protocol-unix socket=" + folder_ + "/native", "-L", sink},
               {"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_, "XDG_CONFIG_HOME=" + folder_ + "/config"},
               folder_ + "/server.log");
  if (pid_ < 0) {
    why_ = "cannot start pulseaudio";
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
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
  if (pid_ > 0) {
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

void PrivatePulseServer::freeze(bool frozen) {
  if (pid_ > 0) ::kill(pid_, frozen ? SIGSTOP : SIGCONT);
}

bool PrivatePulseServer::pactl(const std::vector<std::string>& arguments, std::string* output) const {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> argv{"pactl", "-s", address()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const pid_t pid = spawn(argv, {"HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_}, folder_ + "/pactl.log", fds[1]);
  close(fds[1]);
  std::string text;
  std::array<char, 4096> chunk{};
  for (ssize_t n; (n = read(fds[0], chunk.data(), chunk.size())) > 0;) text.append(chunk.data(), static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output != nullptr) *output = text;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  state_->stream = pa_simple_new(server.address().c_str(), "Plinkhaven tests", PA_STREAM_RECORD, "keysink.monitor",
                                 "monitor", &spec, nullptr, &attr, &error);
  ok_ = state_->stream != nullptr && server.restartSinkClock();
  if (!ok_) return;
  thread_ = std::thread([s = state_.get()] {
    std::vector<float> chunk(s->fragmentSamples);
    while (!s->stop.load()) {
      if (pa_simple_read(s->stream, chunk.data(), chunk.size() * sizeof(float), nullptr) < 0) break;
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      std::lock_guard lock(s->mutex);
      s->samples.insert(s->samples.end(), chunk.begin(), chunk.end());
      s->arrivals.emplace_back(s->samples.size(), now);
      s->arrived.notify_all();
    }
  });
}

double MonitorRecorder::arrival(size_t index) const {
  const auto found = std::upper_bound(state_->arrivals.begin(), state_->arrivals.end(), index,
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
