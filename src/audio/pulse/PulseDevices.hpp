// The output devices as the sound server lists them. Each call opens a short-lived connection
// (at most 500 ms); any thread may call, and calls do not share state.
#pragma once

#include "audio/DeviceBackend.hpp"

#include <optional>

namespace plinkhaven {

struct PulseListing {
  std::string serverName;  ///< how the server names itself
  std::string defaultSink;
  std::vector<SinkInfo> sinks;
};

/// Sinks with their cards' form factor and bus, and the default sink; nothing when no server answers.
std::optional<PulseListing> queryPulse(const std::string& server, int timeoutMs = 500);

class PulseDevices final : public DeviceBackend {
 public:
  explicit PulseDevices(std::string server = {}) : server_(std::move(server)) {}
  std::vector<OutputDevice> list() override;
  std::string defaultUid() override;

 private:
  std::string server_;
};

}  // namespace plinkhaven
