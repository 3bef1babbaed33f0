// The private server's null sink recorded from construction until stop(): its samples, and when the
// server rendered each frame, on CLOCK_MONOTONIC (the clock of the key times).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace plinkhaven {

class PrivatePulseServer;

class SinkRecording {
 public:
  virtual ~SinkRecording() = default;
  virtual bool ok() const = 0;
  /// Stops and returns the interleaved stereo samples recorded.
  virtual std::vector<float> stop() = 0;
  /// When the server rendered `frame` of the stopped recording, in seconds.
  virtual double renderedAt(std::size_t frame) const = 0;
};

/// On PipeWire a native capture stream, each buffer stamped with the start of the cycle that mixed it; on
/// PulseAudio the monitor through libpulse, timed by when its fragments arrived.
std::unique_ptr<SinkRecording> recordSink(const PrivatePulseServer& server);

}  // namespace plinkhaven
