// The audio graph as the engine sees it: a pool of mono voices placed in 3D around a listener and
// mixed to stereo. Every call comes from the engine queue; the events come from the graph's own
// threads and must only post work elsewhere.
#pragma once

#include "audio/Pcm.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace plinkhaven {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

/// How a voice is rendered; the numbers are the platform's own enumeration values.
enum class Rendering { EqualPowerPanning = 0, HRTF = 2, HRTFHQ = 6 };

/// Whether the output follows the server's default device or stays on the one named.
enum class RouteMode { FollowDefault, Explicit };

/// Output measured since the last drain: frames once per frame, energy and peak over both channels.
struct OutputMeter {
  uint64_t frames = 0;
  double energy = 0;
  float peak = 0;
};

struct GraphConfig {
  int voices = 40;
  float refDistance = 1;
  float maxDistance = 10;
  float reverbBlend = 0.05f;  ///< kept for the record; no reverb is rendered
  bool meter = false;         ///< measure the output for diagnostics
};

struct GraphEvents {
  /// A voice finished the buffer scheduled with `token`.
  std::function<void(int voice, uint64_t token)> played;
  /// The output moved, failed or vanished; the engine rebuilds.
  std::function<void()> configurationChanged;
};

class AudioGraph {
 public:
  virtual ~AudioGraph() = default;

  /// Chooses the output by its unique id; 0, or the server's error number (5: no such entity).
  virtual int route(const std::string& uid, RouteMode mode) = 0;
  /// Connects when needed and starts rendering; an empty code on success.
  virtual std::error_code start() = 0;
  virtual void pause() = 0;
  /// Stops rendering for good and disconnects; no event comes afterwards.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;

  /// Listener orientation in degrees; positive yaw turns right.
  virtual void setListener(float yawDegrees, float pitchDegrees, float rollDegrees) = 0;
  virtual void setVoice(int voice, float volume, Vec3 position, Rendering rendering) = 0;
  /// Loads the buffer into the voice, stopping what it played; false when the upload failed.
  virtual bool schedule(int voice, PcmPtr pcm, uint64_t token) = 0;
  virtual void play(int voice) = 0;
  virtual void stopVoice(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;

  /// Output measured since the previous drain (zeros unless metering is on).
  virtual OutputMeter drainMeter() = 0;
};

using GraphFactory = std::function<std::unique_ptr<AudioGraph>(const GraphConfig&, GraphEvents)>;

}  // namespace plinkhaven
