// Plays through a libpulse stream (PulseAudio, or PipeWire's Pulse server). The mix is rendered in
// the stream's write callback on libpulse's own thread, straight into the buffer the server asks
// to be filled: no render thread and no hand-over. The server holds a buffer deep enough to ride
// out a late thread; a voice that starts while it plays is written into that buffer, a short margin
// ahead of where the server reads, instead of behind it. After a short silence the stream corks itself
// and sends nothing until the next voice; a pause lets the stream go, so the server's sink is free
// until the next start. The stream lives on the process's one connection to the server, which the
// device listing shares. The public calls come from the engine queue; server events arrive on the
// libpulse thread and only call `changed`.
#pragma once

#include "audio/RenderThread.hpp"
#include "audio/Sink.hpp"
#include "audio/pulse/OutputEventWatch.hpp"
#include "audio/pulse/PulseConnection.hpp"
#include "audio/pulse/PulseEvents.hpp"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace plinkhaven {

/// Errors of the sound server, described by libpulse's own texts.
const std::error_category& pulseCategory();

class PulseSink final : public Sink, private PulseConnection::Listener {
 public:
  struct Options {
    std::string server;  ///< empty: the server libpulse finds by itself
    /// What the server holds while sounding: 21 ms, longer than the scheduling stalls measured on a
    /// busy machine. A new voice does not wait behind it.
    int bufferPeriods = 8;
    /// How far ahead of the server's reading a voice that starts while sounding is written: the
    /// lateness of our thread this covers before the server would have to take back what it mixed.
    int startMarginPeriods = 1;
  };

  PulseSink() : PulseSink(Options{}) {}
  explicit PulseSink(Options options);
  ~PulseSink() override;
  PulseSink(const PulseSink&) = delete;
  PulseSink& operator=(const PulseSink&) = delete;

  int route(const std::string& uid, RouteMode mode) override;
  std::error_code start(SinkRenderer& renderer, std::function<void()> changed) override;
  void pause() override;
  void voiceStarted() override;
  void stop() override;
  bool isRunning() const override { return running_.load(std::memory_order_acquire); }

  /// Underflows the server reported for our stream since construction.
  uint64_t underflows() const { return underflows_.load(std::memory_order_relaxed); }
  /// Times the stream corked itself after silence since construction.
  uint64_t quietSpells() const { return quietSpells_.load(std::memory_order_relaxed); }
  /// Times voices were started inside what the server already held, since construction.
  uint64_t earlyStarts() const { return earlyStarts_.load(std::memory_order_relaxed); }

 private:
  int openStream();
  void closeStream();
  void releaseStream();
  void cork(bool corked);
  void uncorkAfterWrite();
  void fill(SinkRenderer& renderer, size_t requested);
  void keepWritten(const float* interleaved, int frames);
  void startVoicesEarly();
  int queuedFrames() const;
  int quietFrames() const;
  void askSinkLatency();
  void endRendering();
  void report(const PulseEvent& event);
  void connectionLost() override;
  void serverEvent(pa_subscription_event_type_t type, uint32_t index) override;

  static void onStreamState(pa_stream* stream, void* self);
  static void onWritable(pa_stream* stream, size_t bytes, void* self);
  static void onMoved(pa_stream* stream, void* self);
  static void onUnderflow(pa_stream* stream, void* self);
  static void onTiming(pa_stream* stream, int success, void* self);

  Options options_;
  std::string uid_;
  RouteMode mode_ = RouteMode::FollowDefault;
  std::function<void()> changed_;  // guarded by the mainloop lock

  std::shared_ptr<PulseConnection> connection_;
  PulseStream stream_;               // mainloop lock
  pa_defer_event* kick_ = nullptr;   // mainloop lock: renders on libpulse's thread when enabled
  pa_defer_event* early_ = nullptr;  // mainloop lock: starts waiting voices in what is written
  std::vector<float> written_;       // mainloop lock: the last frames written, oldest first
  int writtenFrames_ = 0;            // mainloop lock: how many at the end of written_ are valid
  std::chrono::steady_clock::time_point filledAt_;  // mainloop lock: the server's buffer last full
  OutputEventWatch events_{[this](const PulseEvent& event) { report(event); }};  // mainloop lock
  FollowState follow_;                                                           // mainloop lock
  SinkRenderer* renderer_ = nullptr;  // mainloop lock: set while rendering is wanted
  SinkRenderer* bound_ = nullptr;     // mainloop lock: the renderer that rendered on libpulse's thread
  PulseQuestion timing_;              // mainloop lock: the question for the sink's latency
  int sinkLatencyFrames_ = -1;        // mainloop lock: the server's sink latency, -1 until known
  int silentFrames_ = 0;              // mainloop lock
  bool quiet_ = false;                // mainloop lock: corked by the sink itself after silence
  bool waking_ = false;               // mainloop lock: uncorks once the first buffer is written
  bool streamReady_ = false;          // mainloop lock: READY was reached
  bool failed_ = false;               // mainloop lock: a failure was reported

  std::atomic<bool> running_{false};
  std::atomic<uint64_t> underflows_{0};
  std::atomic<uint64_t> quietSpells_{0};
  std::atomic<uint64_t> earlyStarts_{0};
};

}  // namespace plinkhaven
