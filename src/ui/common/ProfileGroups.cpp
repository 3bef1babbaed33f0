#include "ui/common/ProfileGroups.hpp"

#include <algorithm>

namespace plinkhaven::ui {

std::vector<PickerRow> groupProfiles(std::span<const SwitchProfile> profiles) {
  std::vector<std::string> brands;
  for (const SwitchProfile& profile : profiles) {
    if (std::find(brands.begin(), brands.end(), profile.brand) == brands.end()) {
      brands.push_back(profile.brand);
    }
  }
  std::vector<PickerRow> rows;
  rows.reserve(brands.size() + profiles.size());
  for (const std::string& brand : brands) {
    rows.push_back({true, brand, {}});
    for (const SwitchProfile& profile : profiles) {
      if (profile.brand == brand) rows.push_back({false, brand, profile.id});
    }
  }
  return rows;
}

}  // namespace plinkhaven::ui
