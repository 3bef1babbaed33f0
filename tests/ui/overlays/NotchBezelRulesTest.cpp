#include <gtest/gtest.h>

#include "settings/KeyMap.hpp"
#include "ui/overlays/BezelRules.hpp"
#include "ui/overlays/NotchRules.hpp"

namespace plinkhaven::ui {
namespace {

Favorite favorite(std::string profile, Tone tone) {
  return Favorite{.id = Uuid::random(), .profileID = std::move(profile), .tone = tone, .volume = 0.5};
}

TEST(NotchFavorites, MatchTheExactToneAndHoldSixAtMost) {
  AppSettings settings;
  settings.keyboardTone = {0.25, 0.5};
  const SwitchProfile& lizard = SwitchProfile::find("lizard");
  settings.favorites = {favorite("lizard", {0.25, 0.5001}), favorite("lizard", {0.25, 0.5})};

  NotchFavorite row = notchFavorite(settings, lizard);
  ASSERT_TRUE(row.saved);
  EXPECT_EQ(row.saved->id, settings.favorites[1].id) << "the first with exactly this tone";
  EXPECT_EQ(row.symbol, "star.fill");
  EXPECT_EQ(row.accessibleLabel, "Remove " + lizard.name + " favorite");

  settings.keyboardTone = {0.3, 0.5};
  EXPECT_EQ(notchFavorite(settings, lizard).symbol, "plus") << "a tone change unsaves the row";

  while (settings.favorites.size() < 6) settings.favorites.push_back(favorite("topre-classic", {0, 0}));
  row = notchFavorite(settings, lizard);
  EXPECT_FALSE(row.enabled);
  EXPECT_EQ(row.accessibleLabel, "Save " + lizard.name + " favorite (favorites full)");
  settings.keyboardTone = {0, 0};
  EXPECT_TRUE(notchFavorite(settings, SwitchProfile::find("topre-classic")).enabled)
      << "saved can be removed";
}

TEST(NotchFavorites, ToggleSavesForTheRowAndRemovesEveryCopy) {
  AppSettings settings;
  settings.profileID = "topre-classic";
  settings.keyboardTone = {0.1, 0.2};
  settings.volume = 0.4;
  toggleNotchFavorite(settings, "lizard");
  ASSERT_EQ(settings.favorites.size(), 1u);
  EXPECT_EQ(settings.favorites[0].profileID, "lizard");
  EXPECT_EQ(settings.favorites[0].tone, (Tone{0.1, 0.2}));
  EXPECT_DOUBLE_EQ(settings.favorites[0].volume, 0.4);
  EXPECT_EQ(settings.profileID, "topre-classic") << "the current profile is untouched";

  settings.favorites.push_back(settings.favorites[0]);  // a duplicate id from an old file
  settings.favorites.push_back(favorite("topre-classic", {0.1, 0.2}));
  toggleNotchFavorite(settings, "lizard");
  ASSERT_EQ(settings.favorites.size(), 1u);
  EXPECT_EQ(settings.favorites[0].profileID, "topre-classic");
}

TEST(Bezel, BlurRadiusFollowsTheBlend) {
  EXPECT_DOUBLE_EQ(bezelBlurRadius(0), 14);
  EXPECT_DOUBLE_EQ(bezelBlurRadius(1), 38);
  EXPECT_DOUBLE_EQ(bezelBlurRadius(0.6), 28.4);
}

TEST(Bezel, GlowSitsAtTheKeysPlaceAlongTheStrip) {
  constexpr uint16_t kEscape = 53;
  constexpr uint16_t kOutsideTheMap = 999;
  EXPECT_EQ(bezelGlowRect(kOutsideTheMap, 1280, 70), (GlowRect{540, 14, 200, 119}));
  const double left = KeyMap::position(kEscape).first;
  ASSERT_LT(left, -0.5);
  const GlowRect rect = bezelGlowRect(kEscape, 1000, 100);
  EXPECT_DOUBLE_EQ(rect.x + rect.width / 2, (left + 1) / 2 * 1000);
  EXPECT_DOUBLE_EQ(rect.y, 20);
  EXPECT_DOUBLE_EQ(rect.height, 170);
}

TEST(Bezel, HeldKeysGlowElseTheLastOne) {
  EXPECT_EQ(bezelKeys({}, 12), (std::vector<uint16_t>{12}));
  EXPECT_EQ(bezelKeys({0, 49}, 12), (std::vector<uint16_t>{0, 49}));
}

}  // namespace
}  // namespace plinkhaven::ui
