#include "ui/overlays/NotchRules.hpp"

namespace plinkhaven::ui {
namespace {

// The settings' own favourite rules answer for the current profile; a row asks for its own.
AppSettings asProfile(const AppSettings& settings, std::string_view profileID) {
  AppSettings view = settings;
  view.profileID = std::string(profileID);
  return view;
}

}  // namespace

NotchFavorite notchFavorite(const AppSettings& settings, const SwitchProfile& profile) {
  const AppSettings row = asProfile(settings, profile.id);
  NotchFavorite out;
  out.saved = row.currentFavorite();
  out.symbol = out.saved ? "star.fill" : "plus";
  out.enabled = row.canToggleFavorite();
  out.accessibleLabel = (out.saved ? "Remove " : "Save ") + profile.name + " favorite";
  if (!out.enabled) out.accessibleLabel += " (favorites full)";
  return out;
}

void toggleNotchFavorite(AppSettings& settings, std::string_view profileID) {
  AppSettings row = asProfile(settings, profileID);
  row.toggleFavorite();
  settings.favorites = std::move(row.favorites);
}

}  // namespace plinkhaven::ui
