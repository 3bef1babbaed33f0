// Where rendered audio goes. A sink pulls periods from its renderer: in the sound server's own
// request callback (PulseSink), on a render thread of its own (NullSink) or when a test pumps it
// (ManualSink).
#pragma once

#include "audio/AudioGraph.hpp"

#include <functional>
#include <string>
#include <system_error>

namespace plinkhaven {

/// Renders stereo interleaved float periods; called only by the sink's rendering thread (or pump).
/// Rendering must not allocate, wait on a lock of ours or do I/O.
class SinkRenderer {
 public:
  virtual void renderPeriod(float* interleaved, int frames) noexcept = 0;
  /// The period just rendered was silence and no voice waits to sound: the sink may go quiet.
  virtual bool silent() const noexcept { return false; }
  /// The thread that called renderPeriod() renders no more: release what it holds for rendering.
  virtual void renderingEnds() noexcept {}
  /// Starts the voices waiting to sound `frames` frames back: their first `frames` frames are added
  /// into `interleaved`, the last `frames` frames renderPeriod() gave, and the next period goes on
  /// from there. False when no voice was started; stops and changes waiting are taken all the same.
  virtual bool startWaitingVoicesEarlier(float* /*interleaved*/, int /*frames*/) noexcept { return false; }

 protected:
  ~SinkRenderer() = default;
};

class Sink {
 public:
  virtual ~Sink() = default;

  /// Records the output to connect to at the next start; 0 or the server's error number.
  virtual int route(const std::string& uid, RouteMode mode) = 0;
  /// Connects if needed and starts pulling periods from `renderer`. `changed` may be called on a
  /// foreign thread when the output moves, fails or vanishes after a successful start.
  virtual std::error_code start(SinkRenderer& renderer, std::function<void()> changed) = 0;
  /// Stops pulling periods; the connection stays.
  virtual void pause() = 0;
  /// A voice was just started: a sink that went quiet on its own after silence sounds again.
  virtual void voiceStarted() {}
  /// Stops pulling, disconnects and joins every thread; `changed` is not called afterwards.
  virtual void stop() = 0;
  /// Started and not failed since.
  virtual bool isRunning() const = 0;
};

}  // namespace plinkhaven
