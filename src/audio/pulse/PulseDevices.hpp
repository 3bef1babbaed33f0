// The output devices as the sound server lists them, read through the process's one connection to
// that server (PulseConnection), which follows the server's announced changes: asking costs nothing
// while nothing changed. Any thread may call; a call waits at most 500 ms.
#pragma once

#include "audio/DeviceBackend.hpp"
#include "audio/pulse/PulseConnection.hpp"

#include <memory>
#include <optional>

namespace plinkhaven {

/// Sinks with their cards' form factor and bus, and the default sink; nothing when no server answers.
std::optional<PulseListing> queryPulse(const std::string& server, int timeoutMs = 500);

class PulseDevices final : public DeviceBackend {
 public:
  explicit PulseDevices(std::string server = {});
  ~PulseDevices() override;
  std::vector<OutputDevice> list() override;
  std::string defaultUid() override;
  std::optional<uint64_t> changes() const override { return connection_->changes(); }

 private:
  static constexpr int kTimeoutMs = 500;
  std::shared_ptr<PulseConnection> connection_;
};

}  // namespace plinkhaven
