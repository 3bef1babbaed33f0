#include "FakeGraph.hpp"

namespace plinkhaven {

namespace {

class FakeGraph final : public AudioGraph {
 public:
  FakeGraph(std::shared_ptr<FakeGraphs::State> state, FakeGraphs& owner)
      : state_(std::move(state)), owner_(owner) {}

  int route(const std::string& uid, RouteMode mode) override {
    state_->routes.emplace_back(uid, mode);
    return owner_.routeStatus;
  }
  std::error_code start() override {
    ++state_->starts;
    if (owner_.startError) return owner_.startError;
    state_->running = true;
    return {};
  }
  void pause() override { state_->running = false; }
  void stop() override {
    state_->running = false;
    state_->stopped = true;
  }
  bool isRunning() const override { return state_->running; }
  void setListener(float yaw, float pitch, float roll) override { state_->listener = {yaw, pitch, roll}; }
  void setVoice(int voice, float volume, Vec3 position, Rendering rendering) override {
    FakeVoice& v = state_->voices.at(static_cast<size_t>(voice));
    v.volume = volume;
    v.position = position;
    v.rendering = rendering;
  }
  bool schedule(int voice, PcmPtr pcm, uint64_t token) override {
    if (owner_.failSchedule) return false;
    FakeVoice& v = state_->voices.at(static_cast<size_t>(voice));
    v.pcm = std::move(pcm);
    v.token = token;
    v.playing = false;
    return true;
  }
  void play(int voice) override { state_->voices.at(static_cast<size_t>(voice)).playing = true; }
  void stopVoice(int voice) override {
    FakeVoice& v = state_->voices.at(static_cast<size_t>(voice));
    v.playing = false;
    ++v.stops;
  }
  bool isPlaying(int voice) const override { return state_->voices.at(static_cast<size_t>(voice)).playing; }
  OutputMeter drainMeter() override { return std::exchange(state_->meter, OutputMeter{}); }

 private:
  std::shared_ptr<FakeGraphs::State> state_;
  FakeGraphs& owner_;
};

}  // namespace

GraphFactory FakeGraphs::factory() {
  return [this](const GraphConfig&, GraphEvents events) {
    auto state = std::make_shared<State>();
    state->events = std::move(events);
    graphs_.push_back(state);
    return std::unique_ptr<AudioGraph>(new FakeGraph(state, *this));
  };
}

void FakeGraphs::finish(int voice) {
  FakeVoice& v = current().voices.at(static_cast<size_t>(voice));
  v.playing = false;
  current().events.played(voice, v.token);
}

std::vector<int> FakeGraphs::playing() {
  std::vector<int> voices;
  for (int v = 0; v < 40; ++v) {
    if (current().voices[static_cast<size_t>(v)].playing) voices.push_back(v);
  }
  return voices;
}

}  // namespace plinkhaven
