// A graph that only records what the engine asks of it, for headless engine tests. The test fires
// completions and output changes itself. One thread (the test's, running a ManualQueue).
#pragma once

#include "audio/AudioGraph.hpp"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plinkhaven {

struct FakeVoice {
  float volume = 0;
  Vec3 position;
  Rendering rendering = Rendering::EqualPowerPanning;
  PcmPtr pcm;
  uint64_t token = 0;
  bool playing = false;
  int stops = 0;
};

/// The graphs built by one engine, the newest last, and the behaviour the next calls have.
class FakeGraphs {
 public:
  struct State {
    std::array<FakeVoice, 40> voices{};
    std::vector<std::pair<std::string, RouteMode>> routes;
    GraphEvents events;
    bool running = false;
    bool stopped = false;
    int starts = 0;
    std::array<float, 3> listener{};
    OutputMeter meter;
  };

  GraphFactory factory();

  int builds() const { return static_cast<int>(graphs_.size()); }
  State& current() { return *graphs_.back(); }
  State& build(int index) { return *graphs_.at(static_cast<size_t>(index)); }

  /// The voice's buffer has played: the completion the real graph would post.
  void finish(int voice);
  void changeConfiguration() { current().events.configurationChanged(); }
  /// Voices that are playing now, in voice order.
  std::vector<int> playing();

  int routeStatus = 0;
  std::error_code startError;
  bool failSchedule = false;

 private:
  std::vector<std::shared_ptr<State>> graphs_;
};

}  // namespace plinkhaven
