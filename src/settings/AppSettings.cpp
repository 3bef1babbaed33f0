// Favourite and per-key edits of the settings record. They neither validate nor save: callers run
// them inside the settings commit, which validates and publishes.
#include "settings/AppSettings.hpp"

#include <algorithm>

#include "settings/KeyMap.hpp"

namespace plinkhaven {

namespace {

constexpr size_t kMaxFavorites = 6;
constexpr std::string_view kLizard = "lizard";

}  // namespace

std::string perKeyText(uint16_t code) { return std::to_string(code); }

std::optional<Favorite> AppSettings::currentFavorite() const {
  const auto it = std::find_if(favorites.begin(), favorites.end(), [&](const Favorite& favorite) {
    return favorite.profileID == profileID && favorite.tone == keyboardTone;
  });
  if (it == favorites.end()) return std::nullopt;
  return *it;
}

bool AppSettings::canToggleFavorite() const {
  return currentFavorite().has_value() || favorites.size() < kMaxFavorites;
}

std::vector<Favorite> AppSettings::visibleFavorites() const {
  std::vector<Favorite> visible;
  std::copy_if(favorites.begin(), favorites.end(), std::back_inserter(visible),
               [&](const Favorite& favorite) { return showLizard || favorite.profileID != kLizard; });
  return visible;
}

void AppSettings::toggleFavorite() {
  if (const auto current = currentFavorite()) {
    std::erase_if(favorites, [&](const Favorite& favorite) { return favorite.id == current->id; });
    return;
  }
  if (favorites.size() >= kMaxFavorites) return;
  favorites.push_back(
      Favorite{.id = Uuid::random(), .profileID = profileID, .tone = keyboardTone, .volume = volume});
}

void AppSettings::setKey(uint16_t code, const KeyConfig& config) {
  if (config.isNeutral()) {
    perKey.erase(perKeyText(code));
  } else {
    perKey.insert_or_assign(perKeyText(code), config);
  }
}

void AppSettings::applyToLetters(const KeyConfig& config) {
  for (const uint16_t code : KeyMap::letters()) setKey(code, config);
}

}  // namespace plinkhaven
