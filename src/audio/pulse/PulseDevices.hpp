// The output devices as the sound server lists them. queryPulse() opens a short-lived connection;
// PulseDevices on one server share one connection that follows the server's announced changes, so
// asking costs nothing while nothing changed. Any thread may call; a call waits at most 500 ms.
#pragma once

#include "audio/DeviceBackend.hpp"

#include <memory>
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
  explicit PulseDevices(std::string server = {});
  ~PulseDevices() override;
  std::vector<OutputDevice> list() override;
  std::string defaultUid() override;

 private:
  static constexpr int kTimeoutMs = 500;
  class Watch;
  std::shared_ptr<Watch> watch_;
};

}  // namespace plinkhaven
