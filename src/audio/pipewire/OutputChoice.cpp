#include "audio/pipewire/OutputChoice.hpp"

#include "audio/pipewire/PipeWireSink.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "audio/pulse/PulseSink.hpp"

namespace plinkhaven {

SoundServer detectSoundServer(const std::string& pulseServer, const std::string& pipeWireRemote) {
  const auto listing = queryPulse(pulseServer);
  if (!listing) return SoundServer::None;
  if (listing->serverName.find("PipeWire") != std::string::npos && PipeWireSink::reachable(pipeWireRemote)) {
    return SoundServer::PipeWire;
  }
  return SoundServer::PulseAudio;
}

std::function<std::unique_ptr<Sink>()> outputSinks(const std::string& pulseServer,
                                                   const std::string& pipeWireRemote) {
  // Asked at every build: the server may have come, gone or changed since the last one. Through
  // PipeWire's Pulse server a stream is held at 768 frames or more, too late for a key's sound.
  return [pulseServer, pipeWireRemote]() -> std::unique_ptr<Sink> {
    if (detectSoundServer(pulseServer, pipeWireRemote) == SoundServer::PipeWire) {
      return std::make_unique<PipeWireSink>(PipeWireSink::Options{pipeWireRemote, pulseServer});
    }
    return std::make_unique<PulseSink>(PulseSink::Options{pulseServer});
  };
}

}  // namespace plinkhaven
