#include <gtest/gtest.h>

#include <cmath>

#include "settings/AppSettings.hpp"
#include "settings/KeyMap.hpp"

namespace plinkhaven {

namespace {

Favorite favorite(std::string profile, Tone tone, double volume = 1.0) {
  return Favorite{.id = Uuid::random(), .profileID = std::move(profile), .tone = tone, .volume = volume};
}

TEST(FavoriteEdits, ToggleAddsThenRemovesTheCurrentSound) {
  AppSettings settings{.volume = 0.4, .profileID = "lizard", .keyboardTone = {0.2, 0.7}};
  EXPECT_TRUE(settings.canToggleFavorite());
  EXPECT_FALSE(settings.currentFavorite());
  settings.toggleFavorite();
  ASSERT_EQ(settings.favorites.size(), 1u);
  const Favorite& added = settings.favorites[0];
  EXPECT_EQ(added.profileID, "lizard");
  EXPECT_EQ(added.tone, (Tone{0.2, 0.7}));
  EXPECT_EQ(added.volume, 0.4);
  EXPECT_NE(added.id, Uuid{});
  EXPECT_EQ(settings.currentFavorite(), added);
  settings.toggleFavorite();
  EXPECT_TRUE(settings.favorites.empty());
}

TEST(FavoriteEdits, SixStoredFavorites) {
  AppSettings full;
  for (int i = 0; i < 6; ++i) full.favorites.push_back(favorite("gateron-ink-red", {0.1 * i, 0.5}));
  EXPECT_FALSE(full.canToggleFavorite());
  const AppSettings before = full;
  full.toggleFavorite();
  EXPECT_EQ(full, before);

  full.profileID = "gateron-ink-red";
  full.keyboardTone = {0.2, 0.5};
  ASSERT_TRUE(full.currentFavorite());
  EXPECT_EQ(full.currentFavorite()->id, full.favorites[2].id);
  EXPECT_TRUE(full.canToggleFavorite());
  full.toggleFavorite();
  EXPECT_EQ(full.favorites.size(), 5u);
}

TEST(FavoriteEdits, MatchingUsesProfileAndExactToneOnly) {
  AppSettings settings{.volume = 0.9, .keyboardTone = {0.3, 0.6}};
  settings.favorites = {favorite(settings.profileID, {std::nextafter(0.3, 1.0), 0.6}),
                        favorite("lizard", {0.3, 0.6}), favorite(settings.profileID, {0.3, 0.6}, 0.2),
                        favorite(settings.profileID, {0.3, 0.6}, 0.7)};
  ASSERT_TRUE(settings.currentFavorite());
  EXPECT_EQ(settings.currentFavorite()->id, settings.favorites[2].id);

  const Uuid second = settings.favorites[3].id;
  settings.toggleFavorite();
  EXPECT_EQ(settings.favorites.size(), 3u);
  ASSERT_TRUE(settings.currentFavorite());
  EXPECT_EQ(settings.currentFavorite()->id, second);
}

TEST(FavoriteEdits, HiddenLizardFavoritesStayStored) {
  AppSettings settings{.showLizard = false};
  settings.favorites = {favorite("lizard", {}), favorite("topre-classic", {})};
  ASSERT_EQ(settings.visibleFavorites().size(), 1u);
  EXPECT_EQ(settings.visibleFavorites()[0].profileID, "topre-classic");
  EXPECT_EQ(settings.favorites.size(), 2u);
  settings.showLizard = true;
  EXPECT_EQ(settings.visibleFavorites(), settings.favorites);
}

TEST(PerKeyEdits, SetKeyStoresOnlyOverrides) {
  AppSettings settings;
  settings.setKey(36, KeyConfig{.volume = 0.999});
  settings.setKey(0, KeyConfig{.profileID = settings.profileID});
  EXPECT_EQ(settings.perKey.size(), 2u);
  EXPECT_EQ(settings.perKey.at("36").volume, 0.999);
  EXPECT_EQ(settings.perKey.at("0").profileID, settings.profileID);
  settings.setKey(36, KeyConfig{});
  settings.setKey(5, KeyConfig{});
  EXPECT_EQ(settings.perKey.size(), 1u);
  EXPECT_FALSE(settings.perKey.contains("36"));
}

TEST(PerKeyEdits, ApplyToLettersTouchesOnlyTheLetters) {
  AppSettings settings;
  settings.setKey(36, KeyConfig{.volume = 0.5});
  settings.setKey(0, KeyConfig{.volume = 0.1});
  const KeyConfig config{.tone = {0.9, 0.1}};
  settings.applyToLetters(config);
  EXPECT_EQ(settings.perKey.size(), 27u);
  for (const uint16_t code : KeyMap::letters()) EXPECT_EQ(settings.perKey.at(perKeyText(code)), config);
  EXPECT_EQ(settings.perKey.at("36").volume, 0.5);

  settings.applyToLetters(KeyConfig{});
  EXPECT_EQ(settings.perKey.size(), 1u);
  EXPECT_TRUE(settings.perKey.contains("36"));
}

}  // namespace

}  // namespace plinkhaven
