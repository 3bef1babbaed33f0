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
  // PipeWire's own stream is not chosen yet: on a busy machine its activation after a quiet spell
  // sometimes took about 100 ms, and the first voice behind it lost part of its attack. Until that
  // is understood, PipeWire plays through its Pulse server like PulseAudio.
  (void)pipeWireRemote;
  return [pulseServer]() -> std::unique_ptr<Sink> {
    return std::make_unique<PulseSink>(PulseSink::Options{pulseServer});
  };
}

}  // namespace plinkhaven
