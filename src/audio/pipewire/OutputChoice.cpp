#include "audio/pipewire/OutputChoice.hpp"

#include "audio/pipewire/PipeWireSink.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "audio/pulse/PulseSink.hpp"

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
  auto found = std::make_shared<SoundServer>(SoundServer::None);  // graph builds run on one queue
  return [found, pulseServer, pipeWireRemote]() -> std::unique_ptr<Sink> {
    if (*found == SoundServer::None) *found = detectSoundServer(pulseServer, pipeWireRemote);
    if (*found == SoundServer::PipeWire) {
      return std::make_unique<PipeWireSink>(PipeWireSink::Options{pipeWireRemote});
    }
    return std::make_unique<PulseSink>(PulseSink::Options{pulseServer});
  };
}
