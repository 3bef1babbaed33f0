// What the sound server is, and which sink plays on it.
#pragma once

#include "audio/Sink.hpp"

#include <functional>
#include <memory>
#include <string>

namespace plinkhaven {

enum class SoundServer { None, PulseAudio, PipeWire };

/// What answers at `pulseServer` (empty: where libpulse looks by itself): PipeWire when its Pulse
/// server names itself so and PipeWire's own socket answers too. Blocks for at most about a second.
SoundServer detectSoundServer(const std::string& pulseServer = {}, const std::string& pipeWireRemote = {});

/// A factory of output sinks, for the engine queue: PipeWire's own stream where the server is
/// PipeWire, else a libpulse stream (on PulseAudio, and while no server answers, since it keeps
/// trying). Each call asks the server what it is, which blocks for at most about a second.
std::function<std::unique_ptr<Sink>()> outputSinks(const std::string& pulseServer = {},
                                                   const std::string& pipeWireRemote = {});

}  // namespace plinkhaven
