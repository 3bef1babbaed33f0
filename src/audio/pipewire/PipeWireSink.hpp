// Plays through a native PipeWire stream. The mix is rendered in the stream's process callback on
// PipeWire's real-time thread, straight into the buffer the graph hands over, 128 frames a cycle.
// After a short silence the stream sets itself inactive, so nothing runs and the sink may suspend;
// the next voice activates it. Changes of the output (the default followed, the sink played on
// gone) are read from the server's Pulse events on the process's one libpulse connection. The
// public calls come from the engine queue.
#pragma once

#include "audio/Sink.hpp"
#include "audio/pulse/OutputEventWatch.hpp"
#include "audio/pulse/PulseConnection.hpp"
#include "audio/pulse/PulseEvents.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace plinkhaven {

class PipeWireSink final : public Sink, private PulseConnection::Listener {
 public:
  struct Options {
    std::string remote;       ///< empty: the server PipeWire finds by itself
    std::string pulseServer;  ///< the same server's Pulse address; empty: where libpulse looks
  };

  /// Silence after the last sound before the stream goes inactive. Activating it again costs a
  /// round trip through the server before the next quantum; keys a few hundred milliseconds apart
  /// find it still running.
  static constexpr double kHangOverSeconds = 0.25;

  PipeWireSink() : PipeWireSink(Options{}) {}
  explicit PipeWireSink(Options options);
  ~PipeWireSink() override;
  PipeWireSink(const PipeWireSink&) = delete;
  PipeWireSink& operator=(const PipeWireSink&) = delete;

  /// Whether a PipeWire server answers at `remote` within `timeoutMs`.
  static bool reachable(const std::string& remote, int timeoutMs = 500);

  int route(const std::string& uid, RouteMode mode) override;
  std::error_code start(SinkRenderer& renderer, std::function<void()> changed) override;
  void pause() override;
  void voiceStarted() override;
  void stop() override;
  bool isRunning() const override { return running_.load(std::memory_order_acquire); }

  /// Times the stream went inactive by itself after silence since construction.
  uint64_t quietSpells() const { return quietSpells_.load(std::memory_order_relaxed); }

 private:
  struct Client;  // the connection to the server and the stream on it

  std::error_code connect();
  void teardown();
  void setActive(bool active);
  void process();
  void stateChanged(int state);
  void reportChange();
  void watch();
  void unwatch();
  void report(const PulseEvent& event);
  void connectionLost() override;
  void serverEvent(pa_subscription_event_type_t type, uint32_t index) override;

  Options options_;
  std::string uid_;
  RouteMode mode_ = RouteMode::FollowDefault;
  std::mutex changedMutex_;        // taken last, never on the real-time thread
  std::function<void()> changed_;  // changedMutex_: cleared once called

  std::shared_ptr<PulseConnection> pulse_;
  bool watching_ = false;  // engine queue: listening to the server's events
  FollowState follow_;     // mainloop lock
  OutputEventWatch events_{[this](const PulseEvent& event) { report(event); }};  // mainloop lock

  std::unique_ptr<Client> client_;
  bool ready_ = false;   // thread-loop lock: the stream reached the paused or streaming state
  bool failed_ = false;  // thread-loop lock: a failure was reported

  // Shared with the real-time thread, lock-free.
  std::atomic<SinkRenderer*> renderer_{nullptr};
  std::atomic<SinkRenderer*> bound_{nullptr};  // rendered on the real-time thread
  std::atomic<bool> quiet_{false};
  std::atomic<uint64_t> voices_{0};
  int silentFrames_ = 0;  // real-time thread
  std::atomic<bool> running_{false};
  std::atomic<uint64_t> quietSpells_{0};
};

}  // namespace plinkhaven
