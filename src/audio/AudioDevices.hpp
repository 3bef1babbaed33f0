// The output devices offered to the user, and the verdict whether each one is headphones. Pure:
// the sound-server query that feeds toOutputDevices() lives in pulse/PulseDevices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plinkhaven {

struct OutputDevice {
  uint32_t id = 0;   ///< the server's sink index
  std::string uid;   ///< the sink name: stable across reconnects, stored in the settings
  std::string name;  ///< the description shown to the user
  bool headphones = false;

  bool operator==(const OutputDevice&) const = default;
};

/// What the sound server says about one sink.
struct SinkInfo {
  uint32_t index = 0;
  std::string name;
  std::string description;
  std::string activePortName;
  uint32_t activePortType = 0;  ///< the server's port type number; 3 headphones, 6 headset
  std::string formFactor;       ///< "device.form_factor" of the sink, else of its card
  std::string bus;              ///< "device.bus" of the sink, else of its card
};

namespace AudioDevices {

/// The data-source code that marks headphones, 'hdpn'.
constexpr uint32_t kHeadphonesDataSource = 0x6864706E;

/// A strict "sorts before" of two names.
using Collate = std::function<bool(const std::string&, const std::string&)>;

/// Case-insensitive order of the user's locale (code points when that locale is unusable).
Collate defaultCollate();

bool isHeadphone(const std::string& name, uint32_t dataSource);

/// The data source a sink stands for: 'hdpn' when its port, form factor or bus says headphones.
uint32_t dataSource(const SinkInfo& sink);

/// One device per sink, sorted by name with `collate`, stable for names that compare equal.
std::vector<OutputDevice> toOutputDevices(const std::vector<SinkInfo>& sinks, const Collate& collate);

}  // namespace AudioDevices

}  // namespace plinkhaven
