#include "audio/EngineGraph.hpp"

#include "common/Clock.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace plinkhaven {

EngineGraph::EngineGraph(GraphFactory graphs, std::shared_ptr<DeviceBackend> devices, Clock& clock,
                         bool meter, Hooks hooks)
    : graphs_(std::move(graphs)),
      devices_(std::move(devices)),
      clock_(clock),
      meter_(meter),
      hooks_(std::move(hooks)) {}

EngineGraph::~EngineGraph() {
  if (graph_) graph_->stop();
}

std::optional<int64_t> EngineGraph::retire() {
  if (isRebuilding_) return std::nullopt;
  isRebuilding_ = true;
  if (graph_) {
    graph_->stop();  // no event of the old graph arrives after this
    drainMeter();
  }
  return ++generation_;
}

// The listener starts facing forward again until the next head update.
void EngineGraph::build(GraphEvents events, const std::string& outputUID, bool start) {
  GraphConfig config;
  config.voices = kVoices;
  config.meter = meter_;
  graph_.reset();
  graph_ = graphs_(config, std::move(events));
  voiceCount_ = kVoices;
  retryAt_ = 0;
  retryWait_ = 0;
  applyRoute(outputUID);
  if (start) {
    if (const std::error_code error = this->start()) {
      hooks_.reportError("Audio output could not start: " + error.message());
    } else {
      lastEvent_ = clock_.uptime();
    }
  }
  isRebuilding_ = false;
}

bool EngineGraph::mayStart() const { return clock_.uptime() >= retryAt_; }

std::error_code EngineGraph::start() {
  const std::error_code error = graph_->start();
  if (error) {
    retryWait_ = std::clamp(retryWait_ * 2, kFirstRetrySeconds, kLongestRetrySeconds);
    retryAt_ = clock_.uptime() + retryWait_;
  } else {
    retryWait_ = 0;
    armIdleCheck();
  }
  const OutputStatus found = error ? OutputStatus::Unavailable : OutputStatus::Available;
  if (std::exchange(output_, found) != found && hooks_.reportOutput) hooks_.reportOutput(found);
  return error;
}

void EngineGraph::pause() {
  if (graph_) graph_->pause();
}

void EngineGraph::noteSound() { lastEvent_ = clock_.uptime(); }

void EngineGraph::setListener(float yaw, float pitch, float roll) {
  if (graph_) graph_->setListener(yaw, pitch, roll);
}

// A chosen device that is not present is no error: the output follows the system default.
void EngineGraph::applyRoute(const std::string& chosen) {
  int status = 0;
  const auto devices = chosen.empty() ? std::vector<OutputDevice>{} : devices_->list();
  if (std::any_of(devices.begin(), devices.end(), [&](const OutputDevice& d) { return d.uid == chosen; })) {
    status = graph_->route(chosen, RouteMode::Explicit);
  } else {
    status = graph_->route(devices_->defaultUid(), RouteMode::FollowDefault);
  }
  if (status != 0) {
    hooks_.reportError("Audio output is unavailable (" + std::to_string(status) +
                       "). Choose System Default.");
  }
}

// The graph falls idle 4 to 7 s after its last voice was scheduled and has finished. The check
// runs every 3 s from a start while the graph runs, and not at all while it is paused, so an idle
// program has nothing to wake for.
void EngineGraph::armIdleCheck() {
  if (std::exchange(idleCheckDue_, true)) return;
  hooks_.later(kIdleCheckSeconds, [this] { idleCheck(); });
}

void EngineGraph::idleCheck() {
  idleCheckDue_ = false;
  if (!graph_ || !graph_->isRunning()) return;
  if (!hooks_.sounding() && clock_.uptime() - lastEvent_ > kIdleSeconds) {
    graph_->pause();
    return;
  }
  armIdleCheck();
}

void EngineGraph::drainMeter() {
  if (!graph_ || !meter_) return;
  const OutputMeter meter = graph_->drainMeter();
  renderedFrames_ += meter.frames;
  renderedEnergy_ += meter.energy;
  peak_ = std::max(peak_, meter.peak);
}

void EngineGraph::report(DiagnosticsSnapshot& snapshot) {
  drainMeter();
  snapshot["renderedFrames"] = renderedFrames_;
  snapshot["renderedEnergy"] = renderedEnergy_;
  snapshot["peak"] = static_cast<double>(peak_);
  snapshot["engineRunning"] = graph_ != nullptr && graph_->isRunning();
  snapshot["voicePool"] = static_cast<int64_t>(voiceCount_);
}

}  // namespace plinkhaven
