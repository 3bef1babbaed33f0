// The profile picker's list: profiles grouped under their brand, brands in order of first
// appearance. Qt-free; any thread.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "settings/SwitchProfile.hpp"

namespace plinkhaven::ui {

struct PickerRow {
  bool isHeader = false;
  std::string brand;
  /// Empty on a header.
  std::string profileId;

  bool operator==(const PickerRow&) const = default;
};

/// One header per brand followed by that brand's profiles in list order.
std::vector<PickerRow> groupProfiles(std::span<const SwitchProfile> profiles);

}  // namespace plinkhaven::ui
