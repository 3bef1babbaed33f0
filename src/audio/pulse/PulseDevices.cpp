#include "audio/pulse/PulseDevices.hpp"

#include <utility>

namespace plinkhaven {

std::optional<PulseListing> queryPulse(const std::string& server, int timeoutMs) {
  return PulseConnection::shared(server)->listing(timeoutMs);
}

PulseDevices::PulseDevices(std::string server) : connection_(PulseConnection::shared(server)) {}

PulseDevices::~PulseDevices() = default;

std::vector<OutputDevice> PulseDevices::list() {
  const auto listing = connection_->listing(kTimeoutMs);
  return listing ? AudioDevices::toOutputDevices(listing->sinks, AudioDevices::defaultCollate())
                 : std::vector<OutputDevice>{};
}

std::string PulseDevices::defaultUid() {
  const auto listing = connection_->listing(kTimeoutMs);
  return listing ? listing->defaultSink : std::string{};
}

}  // namespace plinkhaven
