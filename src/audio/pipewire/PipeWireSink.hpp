// Plays through a native PipeWire stream. The mix is rendered in the stream's process callback on
// PipeWire's real-time thread, straight into the buffer the graph hands over, 128 frames a cycle.
// After a short silence the stream sets itself inactive, so nothing runs and the sink may suspend;
// the next voice activates it. The public calls come from the engine queue.
#pragma once

#include "audio/Sink.hpp"

#include <atomic>
#include <cstdint>
#include <string>

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;

namespace plinkhaven {

class PipeWireSink final : public Sink {
 public:
  struct Options {
    std::string remote;  ///< empty: the server PipeWire finds by itself
  };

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

  struct Hooks;  // libpipewire's listener records

 private:
  std::error_code connect();
  void teardown();
  void setActive(bool active);
  void process();
  void stateChanged(int state);

  Options options_;
  std::string uid_;
  RouteMode mode_ = RouteMode::FollowDefault;
  std::function<void()> changed_;  // thread-loop lock

  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  Hooks* hooks_ = nullptr;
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
