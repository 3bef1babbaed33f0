// The audio graph on an OpenAL Soft loopback device with HRTF: one mono source per voice, mixed to
// 48 kHz stereo float by the sink's render thread. Calls come from the engine queue; the render
// thread only renders, measures and marks finished voices; an event thread posts the completions.
#pragma once

#include "audio/AudioGraph.hpp"
#include "audio/Sink.hpp"
#include "common/CHandle.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace plinkhaven {

class OpenALGraph final : public AudioGraph, private SinkRenderer {
 public:
  OpenALGraph(const GraphConfig& config, GraphEvents events, std::unique_ptr<Sink> sink);
  /// The sink may still be in the making, elsewhere: it is waited for once the library is set up.
  OpenALGraph(const GraphConfig& config, GraphEvents events, std::future<std::unique_ptr<Sink>> sink);
  ~OpenALGraph() override;
  OpenALGraph(const OpenALGraph&) = delete;
  OpenALGraph& operator=(const OpenALGraph&) = delete;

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

  /// Whether the device renders with HRTF (voices still play, panned, when it does not).
  bool hrtfEnabled() const { return hrtf_; }

 private:
  void renderPeriod(float* interleaved, int frames) noexcept override;
  bool silent() const noexcept override { return silent_; }
  void renderingEnds() noexcept override;
  bool setUpLibrary();
  void bind() const;
  void eventLoop();

  GraphConfig config_;
  GraphEvents events_;
  std::unique_ptr<Sink> sink_;
  CHandle<ALCdevice, &alcCloseDevice> device_;  // outlives the context
  CHandle<ALCcontext, &alcDestroyContext> context_;
  bool hrtf_ = false;
  bool stopped_ = false;
  std::vector<ALuint> sources_;
  std::vector<ALuint> buffers_;
  bool ringing_ = true;  // render thread: the last mixed period was not all zeros
  bool silent_ = false;  // render thread: the last period was silence and no voice was due

  // Render thread → event thread, lock-free: the token each voice is watched under, the token of a
  // finished buffer, and a counter the event thread waits on.
  std::unique_ptr<std::atomic<uint64_t>[]> watched_;
  std::unique_ptr<std::atomic<uint64_t>[]> finished_;
  std::atomic<uint32_t> signal_{0};
  std::atomic<bool> quit_{false};
  std::thread eventThread_;

  std::atomic<uint64_t> tapFrames_{0};
  std::atomic<double> tapEnergy_{0};
  std::atomic<float> tapPeak_{0};
};

}  // namespace plinkhaven
