// Which sink plays: chosen by what the sound server is, on the engine queue at the first graph build
// that finds a server, and kept for the rest of the session.
#pragma once

#include "audio/Sink.hpp"

#include <functional>
#include <memory>
#include <string>

enum class SoundServer { None, PulseAudio, PipeWire };

/// What answers at `pulseServer` (empty: where libpulse looks by itself): PipeWire when its Pulse
/// server names itself so and PipeWire's own socket answers too. Blocks for at most about a second.
SoundServer detectSoundServer(const std::string& pulseServer = {}, const std::string& pipeWireRemote = {});

/// A factory of output sinks: a native PipeWire stream on PipeWire, else a libpulse stream (which
/// also keeps trying while no server answers).
std::function<std::unique_ptr<Sink>()> outputSinks(const std::string& pulseServer = {},
                                                   const std::string& pipeWireRemote = {});
