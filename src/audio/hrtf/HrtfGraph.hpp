// The audio graph rendered by our own mixer: each voice's mono sound through the measured
// head-related responses of its direction, at the gain its distance leaves, summed into 48 kHz
// stereo float by the sink's render thread. Calls come from the engine queue and reach the render
// thread through a lock-free ring; the render thread only renders and marks finished voices; an
// event thread posts the completions. A period in which no voice sounds costs a fill with zeros.
#pragma once

#include "audio/AudioGraph.hpp"
#include "audio/Sink.hpp"
#include "audio/hrtf/HrirSet.hpp"
#include "common/SpscRing.hpp"

#include <array>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace plinkhaven {

class HrtfGraph final : public AudioGraph, private SinkRenderer {
 public:
  HrtfGraph(const GraphConfig& config, GraphEvents events, std::unique_ptr<Sink> sink);
  /// The sink may still be in the making, elsewhere: it is waited for once the responses are read.
  HrtfGraph(const GraphConfig& config, GraphEvents events, std::future<std::unique_ptr<Sink>> sink);
  ~HrtfGraph() override;
  HrtfGraph(const HrtfGraph&) = delete;
  HrtfGraph& operator=(const HrtfGraph&) = delete;

  /// A factory that gives every graph build a fresh sink from `makeSink`.
  static GraphFactory factory(std::function<std::unique_ptr<Sink>()> makeSink);

  int route(const std::string& uid, RouteMode mode) override;
  std::error_code start() override;
  void pause() override;
  void stop() override;
  bool isRunning() const override;

  void setListener(float yawDegrees, float pitchDegrees, float rollDegrees) override;
  void setVoice(int voice, float volume, Vec3 position, Rendering rendering) override;
  bool schedule(int voice, PcmPtr pcm, uint64_t token) override;
  void play(int voice) override;
  void stopVoice(int voice) override;
  bool isPlaying(int voice) const override;
  OutputMeter drainMeter() override;

  /// Whether voices are placed with the measured responses (else they are panned).
  bool hrtfEnabled() const { return set_ != nullptr; }

  /// Frames mixed per step of the render thread; longer periods are mixed in several.
  static constexpr int kBlock = 128;

 private:
  /// One sounding voice as the render thread holds it.
  struct Voice {
    const float* floats = nullptr;  ///< one of the two holds the sound
    const int16_t* shorts = nullptr;
    int64_t frames = 0;
    int64_t cursor = 0;              ///< frames of output rendered
    const HrirPair* pair = nullptr;  ///< null: panned with the two gains
    float gainLeft = 0;
    float gainRight = 0;
    uint64_t token = 0;  ///< until its completion is reported
    bool active = false;
  };
  /// What the engine queue asks of the render thread: start `voice` as given, or stop it.
  struct Command {
    int index = 0;
    Voice voice;
  };
  /// A voice as the engine queue last set it.
  struct Slot {
    float volume = 1;
    Vec3 position{0, 0, -1};
    Rendering rendering = Rendering::HRTF;
    PcmPtr pcm;
    std::shared_ptr<const HrirPair> pair;  ///< the responses last sent with it
    int64_t frames = 0;
    uint64_t token = 0;
    bool sent = false;  ///< a start went to the render thread since the last stop
  };

  void renderPeriod(float* interleaved, int frames) noexcept override;
  bool silent() const noexcept override { return silent_; }
  bool startWaitingVoicesEarlier(float* interleaved, int frames) noexcept override;
  void renderBlock(int frames) noexcept;
  /// Adds `frames` ≤ kBlock frames of voice `v` into left_ and right_; true when its sound was used up.
  bool mixVoice(size_t v, int frames) noexcept;
  void signalFinished() noexcept;
  void fillWindow(const Voice& voice, int frames) noexcept;
  void eventLoop();

  /// Engine queue: where the voice's sound enters each ear, and how loud.
  Voice placed(const Slot& slot, const HrirPair* pair) const;
  std::shared_ptr<const HrirPair> pairFor(Vec3 position);
  /// Engine queue: keeps what the render thread may still read until it has taken every command
  /// pushed so far.
  void retire(std::shared_ptr<const void> held);
  void releaseRetired();

  GraphConfig config_;
  GraphEvents events_;
  std::unique_ptr<Sink> sink_;
  std::shared_ptr<const HrirSet> set_;
  bool stopped_ = false;

  // Engine queue only.
  std::vector<Slot> slots_;
  float listener_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // listener frame → world
  std::map<std::tuple<float, float, float>, std::shared_ptr<const HrirPair>>
      pairs_;  // per place, for this listener
  std::vector<std::pair<uint64_t, std::shared_ptr<const void>>>
      retired_;  // and the commands that must be taken first

  SpscRing<Command, 1024> commands_;

  // Render thread only.
  std::vector<Voice> voices_;
  static constexpr int kHistory = HrirPair::kTaps - 1 + HrirPair::kMaxDelay;
  std::array<float, kHistory + kBlock> window_{};  // a voice's input, kHistory frames back
  std::array<float, kBlock> left_{};
  std::array<float, kBlock> right_{};
  bool silent_ = false;

  // Engine queue ↔ render thread ↔ event thread: the token each voice sounds, the token of a finished
  // sound, and a counter the event thread waits on.
  std::unique_ptr<std::atomic<uint64_t>[]> sounding_;
  std::unique_ptr<std::atomic<uint64_t>[]> finished_;
  std::atomic<uint32_t> signal_{0};
  std::atomic<bool> quit_{false};
  std::thread eventThread_;

  std::atomic<uint64_t> tapFrames_{0};
  std::atomic<double> tapEnergy_{0};
  std::atomic<float> tapPeak_{0};
};

}  // namespace plinkhaven
