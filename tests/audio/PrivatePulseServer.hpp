// A private sound server for tests and measurements: PulseAudio, or PipeWire with its session
// manager and Pulse server (on a private session bus), each with its own temp folder as HOME and
// XDG_RUNTIME_DIR, a unix socket, and a null sink "keysink" whose monitor can be recorded.
// Construct on the test thread; check ready() and skip with why() when it could not start.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace plinkhaven {

class ChildProcess;
class PrivateBus;

enum class ServerKind { PulseAudio, PipeWire };

class PrivatePulseServer {
 public:
  /// `sinkProperties` are appended to the null sink's module arguments.
  explicit PrivatePulseServer(const std::string& sinkProperties = {},
                              ServerKind kind = ServerKind::PulseAudio);
  ~PrivatePulseServer();
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  bool ready() const { return ready_; }
  const std::string& why() const { return why_; }
  ServerKind kind() const { return kind_; }
  /// The server address for libpulse ("unix:<folder>/native").
  std::string address() const { return "unix:" + socket_; }
  /// PipeWire's own socket; empty for PulseAudio.
  std::string pipeWireRemote() const { return kind_ == ServerKind::PipeWire ? folder_ + "/pipewire-0" : ""; }
  /// The environment a program needs to find this server and nothing else ("NAME=value").
  std::vector<std::string> environment() const;

  /// Runs pactl against this server; its standard output, or nothing when it failed.
  bool pactl(const std::vector<std::string>& arguments, std::string* output = nullptr) const;
  /// An idle null sink renders two seconds ahead; suspending and resuming it restarts its clock at
  /// the latency its clients ask for now, so a recording made afterwards keeps real time.
  bool restartSinkClock() const;
  /// The server's processes (for measuring them).
  std::vector<pid_t> pids() const;
  /// Ends the server at once, as a crash would.
  void kill();
  /// Stops or continues the server processes, as a hung server would.
  void freeze(bool frozen);

 private:
  bool start(const std::vector<std::string>& argv, int log);

  ServerKind kind_;
  std::string folder_;
  std::string socket_;
  std::unique_ptr<PrivateBus> bus_;
  std::vector<std::unique_ptr<ChildProcess>> processes_;  // the server last
  bool ready_ = false;
  std::string why_;
};

/// Records the monitor of "keysink" as 48 kHz stereo float on its own thread, in fragments of
/// `fragmentFrames`; each fragment's arrival time (CLOCK_MONOTONIC) is kept.
class MonitorRecorder {
 public:
  explicit MonitorRecorder(const PrivatePulseServer& server, int fragmentFrames = 48);
  ~MonitorRecorder();
  bool ok() const { return ok_; }
  /// Stops, disconnects and returns the interleaved samples recorded.
  std::vector<float> stop();
  /// When the fragment holding interleaved sample `index` arrived, in seconds; call after stop().
  double arrival(size_t index) const;
  /// Waits until a sample above `level` arrived; false after `seconds`.
  bool waitForSound(float level, double seconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool ok_ = false;
  std::thread thread_;
};

}  // namespace plinkhaven
