// Where the engine and the device watcher learn the output devices. PulseDevices asks the sound
// server; NullDevices serves headless runs that have none.
#pragma once

#include "audio/AudioDevices.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  /// The output devices sorted by name; empty when the server does not answer. Blocks briefly.
  virtual std::vector<OutputDevice> list() = 0;
  /// The unique id of the system's default output; empty when it cannot be read. Blocks briefly.
  virtual std::string defaultUid() = 0;
  /// A count that moves whenever the listing may have changed, read on any thread without waiting;
  /// nothing when that is not known, and then only a listing can tell.
  virtual std::optional<uint64_t> changes() const { return std::nullopt; }
};

class NullDevices final : public DeviceBackend {
 public:
  std::vector<OutputDevice> list() override { return {}; }
  std::string defaultUid() override { return {}; }
};

}  // namespace plinkhaven
