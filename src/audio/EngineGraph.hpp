// The life of the engine's audio graph: built on the chosen sink, built again with a new generation
// when the output changes, started with a growing wait after failures, paused when quiet, metered.
// Engine queue only.
#pragma once

#include "audio/AudioGraph.hpp"
#include "audio/DeviceBackend.hpp"
#include "audio/IAudioService.hpp"
#include "audio/OutputStatus.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace plinkhaven {

struct Clock;

class EngineGraph {
 public:
  static constexpr int kVoices = 40;
  static constexpr double kIdleSeconds = 4;
  static constexpr double kIdleCheckSeconds = 3;
  static constexpr double kRebuildDelaySeconds = 0.2;
  // While the output is down, a start is tried again after this wait, doubled per failure up to the
  // longest: fast typing then makes a handful of connection attempts, not one per key.
  static constexpr double kFirstRetrySeconds = 0.25;
  static constexpr double kLongestRetrySeconds = 4;

  /// How the graph reaches the rest of the engine; wired by its owner, called on the engine queue.
  struct Hooks {
    std::function<void(std::string)> reportError;
    /// The output failed to start, or started again after failing; on change only.
    std::function<void(OutputStatus)> reportOutput;
    /// Runs the work on the engine queue after the delay, unless the engine is gone by then.
    std::function<void(double seconds, std::function<void()> work)> later;
    /// Whether any voice is still sounding: the graph is not paused meanwhile.
    std::function<bool()> sounding;
  };

  EngineGraph(GraphFactory graphs, std::shared_ptr<DeviceBackend> devices, Clock& clock, bool meter,
              Hooks hooks);
  ~EngineGraph();
  EngineGraph(const EngineGraph&) = delete;
  EngineGraph& operator=(const EngineGraph&) = delete;

  /// Stops the current graph for good (no event of it arrives afterwards) and begins a build: the
  /// generation the next graph's events are to carry. Nothing while a build is under way already.
  std::optional<int64_t> retire();
  /// Ends the build retire() began: makes the graph with `events`, routes it to `outputUID` when
  /// that device is present (else to the default) and starts it when `start`.
  void build(GraphEvents events, const std::string& outputUID, bool start);

  /// The generation of the graph built last; events carrying another are stale.
  int64_t generation() const { return generation_; }
  /// False until the first build: sounds before it are dropped.
  bool built() const { return voiceCount_ != 0; }
  /// The graph itself; only after the first build.
  AudioGraph& output() { return *graph_; }
  bool isRunning() const { return graph_->isRunning(); }

  /// Whether a start may be tried now: not during the wait after a failed one.
  bool mayStart() const;
  /// Starts the graph; a failure sets when the next start may be tried. Reports the output's
  /// status when the outcome differs from the last start's.
  std::error_code start();
  /// Pauses the graph, if built.
  void pause();
  /// A sound was scheduled now: the idle pause waits for the quiet after it.
  void noteSound();
  void setListener(float yaw, float pitch, float roll);

  /// Drains the meter and adds the graph's entries.
  void report(DiagnosticsSnapshot& snapshot);

 private:
  void applyRoute(const std::string& chosen);
  void armIdleCheck();
  /// Pauses a running graph that has been quiet long enough; else checks again while it runs.
  void idleCheck();
  void drainMeter();

  GraphFactory graphs_;
  std::shared_ptr<DeviceBackend> devices_;
  Clock& clock_;
  bool meter_;
  Hooks hooks_;

  std::unique_ptr<AudioGraph> graph_;
  int voiceCount_ = 0;  // 0 until the first build
  int64_t generation_ = 0;
  bool isRebuilding_ = false;
  double retryAt_ = 0;                             // uptime before which no start is tried
  double retryWait_ = 0;                           // the wait after the next failure
  OutputStatus output_ = OutputStatus::Available;  // as the last start found it, across rebuilds
  double lastEvent_ = -std::numeric_limits<double>::infinity();
  bool idleCheckDue_ = false;  // a check is queued: one at a time, none while the graph is paused

  uint64_t renderedFrames_ = 0;
  double renderedEnergy_ = 0;
  float peak_ = 0;
};

}  // namespace plinkhaven
