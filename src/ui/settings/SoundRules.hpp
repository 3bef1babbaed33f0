// The Sound page's rules: the output choice's entries and the headphone override shown for the
// current output. Qt-free; any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/PlatformWording.hpp"

namespace plinkhaven::ui {

/// One entry of a choice: the id stored, the label shown.
struct Option {
  std::string id;
  std::string label;
  bool operator==(const Option&) const = default;
};

/// "System Default" (the empty id) first, then each device as (uid, name) in the listed order.
template <class Device>
std::vector<Option> outputOptions(const std::vector<Device>& devices) {
  std::vector<Option> options{{"", "System Default"}};
  for (const Device& device : devices) options.push_back({device.uid, device.name});
  return options;
}

/// The override choices, in menu order.
inline const std::vector<Option>& overrideOptions() {
  static const std::vector<Option> options{
      {"automatic", "Automatic"}, {"headphones", "Headphones"}, {"speakers", "Speakers"}};
  return options;
}

/// The override of `uid`: "automatic" without an entry, else "headphones" or "speakers".
std::string_view overrideShown(const std::map<std::string, bool>& overrides, std::string_view uid);

inline constexpr std::string_view kPauseOnHeadphonesDetail = PlatformWording::reworded(
    "Turns Plinkhaven off when AirPods or headphones connect, so clicks don\u2019t mix with your music or "
    "calls.");
inline constexpr std::string_view kHeadTrackingTitle = PlatformWording::reworded("Head tracking (AirPods)");
inline constexpr std::string_view kHeadTrackingDetail = PlatformWording::reworded(
    "Keeps spatial sounds anchored to the screen as you turn your head. Requires motion-capable AirPods or "
    "Beats on macOS 14+.");

/// The longest custom sound name the field takes: a pasted novel would outgrow the settings file.
inline constexpr std::string_view kNameTooLong = "Custom sound names are limited to 256 characters.";

}  // namespace plinkhaven::ui
