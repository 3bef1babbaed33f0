// Which sound-server events mean that our output changed under us. Pure, so it is tested without a
// server; PulseSink feeds it from its callbacks.
#pragma once

#include <cstdint>
#include <string>

namespace plinkhaven {

struct PulseEvent {
  enum class Kind { StreamMoved, StreamFailed, ContextFailed, ServerChanged, SinkRemoved, SinkChanged };
  Kind kind;
  bool afterReady = false;  ///< the stream had reached READY before this event
  std::string defaultSink;  ///< ServerChanged: the server's default sink now
  uint32_t sinkIndex = 0;   ///< SinkRemoved, SinkChanged: the sink concerned
};

struct FollowState {
  bool followsDefault = false;
  std::string defaultSink;  ///< the default we connected to while following it
  uint32_t ourSink = UINT32_MAX;
};

/// True when the engine must rebuild. Never true for a sink change: uncorking our own stream resumes
/// a suspended sink, which announces a change, and reacting to that would rebuild forever. Failures
/// before READY are start failures, not changes.
bool isConfigurationChange(const PulseEvent& event, const FollowState& state);

}  // namespace plinkhaven
