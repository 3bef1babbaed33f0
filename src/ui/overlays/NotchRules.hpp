// The notch tab's favourite button for one profile row. Qt-free.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/AppSettings.hpp"
#include "settings/SwitchProfile.hpp"

namespace plinkhaven::ui {

struct NotchFavorite {
  /// The first favourite of this profile with exactly the current keyboard tone.
  std::optional<Favorite> saved;
  /// "star.fill" when saved, else "plus".
  std::string symbol;
  /// False when nothing is saved and the list is full.
  bool enabled = true;
  /// "Save <name> favorite" / "Remove <name> favorite", and why when the list is full.
  std::string accessibleLabel;
};

NotchFavorite notchFavorite(const AppSettings& settings, const SwitchProfile& profile);
/// Saves the row's profile with the current tone and volume, or removes every entry of the saved
/// favourite's id; a full list is left as it is.
void toggleNotchFavorite(AppSettings& settings, std::string_view profileID);

}  // namespace plinkhaven::ui
