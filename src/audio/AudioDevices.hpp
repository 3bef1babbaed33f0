// The output devices offered to the user, and the verdict whether each one is headphones. Pure:
// the sound-server query that feeds toOutputDevices() lives in pulse/PulseDevices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

/// Where the user's chosen output stands in a listing. The choice itself is only ever changed by
/// the user: Bluetooth and USB outputs appear seconds after login and drop out while reconnecting.
enum class ChosenOutput {
  SystemDefault,  ///< nothing chosen: the output follows the system default
  Present,        ///< the chosen device is listed: the output plays on it
  Absent,         ///< a real listing lacks it: the output plays on the default until it returns
  Unknown,        ///< no listing: the server did not answer (a server always offers some sink)
};

ChosenOutput chosenOutput(const std::string& outputUID, const std::vector<OutputDevice>& devices);

/// Whether the output must be routed again when the choice's standing goes from `before` to
/// `after`, both from real listings: back onto the chosen device when it appears, onto the default
/// when it goes.
bool needsReroute(ChosenOutput before, ChosenOutput after);

}  // namespace AudioDevices
