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

/// A factory of output sinks: a libpulse stream on every server for now (it also keeps trying while
/// no server answers); PipeWireSink is not chosen yet.
std::function<std::unique_ptr<Sink>()> outputSinks(const std::string& pulseServer = {},
                                                   const std::string& pipeWireRemote = {});

}  // namespace plinkhaven
