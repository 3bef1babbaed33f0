// The render thread shared by the paced sinks: waits until the output can take a period, has the
// renderer fill it and hands it over. Owned by its sink; start/pause/stop come from the engine queue.
#pragma once

#include "audio/Sink.hpp"

#include <atomic>
#include <thread>

namespace plinkhaven {

/// What a sink offers its render thread. Called on the render thread only, except wake().
class RenderPacer {
 public:
  /// Blocks until `frames` frames can be written; false when woken or the output failed.
  virtual bool waitWritable(int frames) = 0;
  virtual void write(const float* interleaved, int frames) = 0;
  /// Makes a blocked waitWritable() return soon; any thread.
  virtual void wake() = 0;

 protected:
  ~RenderPacer() = default;
};

/// Asks for a modest real-time priority for the calling thread where the system grants one (root,
/// rtkit limits); without the grant the thread keeps its normal priority. For threads that always
/// block between short bursts of work: the render thread and the sound server's client thread.
void raiseAudioThreadPriority();

class RenderThread {
 public:
  /// 128 frames at 48 kHz, 2.67 ms: short enough for the latency budget, long enough that a period
  /// of 40 HRTF voices renders in a small part of it.
  static constexpr int kPeriodFrames = 128;
  static constexpr int kSampleRate = 48000;

  explicit RenderThread(RenderPacer& pacer) : pacer_(pacer) {}
  ~RenderThread() { stop(); }
  RenderThread(const RenderThread&) = delete;
  RenderThread& operator=(const RenderThread&) = delete;

  /// Starts the thread on first use, else resumes it. Not blocking.
  void run(SinkRenderer& renderer);
  /// The thread stops pulling periods within one period. Not blocking.
  void pause();
  /// Ends and joins the thread; blocks for at most one period.
  void stop();

 private:
  enum State : int { kPaused, kRunning, kQuit };
  void loop();

  RenderPacer& pacer_;
  std::atomic<SinkRenderer*> renderer_{nullptr};
  std::atomic<int> state_{kPaused};
  std::thread thread_;
};

}  // namespace plinkhaven
