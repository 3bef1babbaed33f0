#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "SettingsTestSupport.hpp"
#include "settings/AppSettings.hpp"
#include "settings/KeyMap.hpp"
#include "settings/SwitchProfile.hpp"

namespace plinkhaven {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Uuid uuid(uint8_t n) {
  Uuid id;
  id.bytes[0] = 0xC0;
  id.bytes[15] = n;
  return id;
}

AppSettings validated(AppSettings settings) {
  settings.validate();
  return settings;
}

// A record whose nested reals (one favourite, one per-key entry) exist, so the table can reach them.
AppSettings withNested() {
  AppSettings settings;
  settings.favorites = {Favorite{.id = uuid(1), .profileID = "topre-classic"}};
  settings.perKey = {{"36", KeyConfig{}}};
  return settings;
}

struct RealField {
  const char* name;
  std::function<double&(AppSettings&)> field;
  double low, high, fallback;
};

const std::vector<RealField>& realFields() {
  static const std::vector<RealField> fields{
      {"volume", [](AppSettings& s) -> double& { return s.volume; }, 0, 1, 1.0},
      {"spatialWidth", [](AppSettings& s) -> double& { return s.spatialWidth; }, 0, 1, 0.6},
      {"homeRowSoftness", [](AppSettings& s) -> double& { return s.homeRowSoftness; }, 0, 1, 1.0},
      {"spacebarVolume", [](AppSettings& s) -> double& { return s.spacebarVolume; }, 0, 1, 1.0},
      {"mouseVolume", [](AppSettings& s) -> double& { return s.mouseVolume; }, 0, 1, 1.0},
      {"enterVolume", [](AppSettings& s) -> double& { return s.enterVolume; }, 0, 1, 1.0},
      {"timeout", [](AppSettings& s) -> double& { return s.timeout; }, 0.1, 5, 0.5},
      {"comboTimeout", [](AppSettings& s) -> double& { return s.comboTimeout; }, 0.3, 10, 1.2},
      {"scale", [](AppSettings& s) -> double& { return s.scale; }, 0.5, 2, 1.0},
      {"cursorGap", [](AppSettings& s) -> double& { return s.cursorGap; }, 0, 100, 10},
      {"bezelHeight", [](AppSettings& s) -> double& { return s.bezelHeight; }, 20, 180, 70},
      {"bezelBlend", [](AppSettings& s) -> double& { return s.bezelBlend; }, 0, 1, 0.6},
      {"keyboardTone.x", [](AppSettings& s) -> double& { return s.keyboardTone.x; }, 0, 1, 0.5},
      {"keyboardTone.y", [](AppSettings& s) -> double& { return s.keyboardTone.y; }, 0, 1, 0.5},
      {"mouseTone.x", [](AppSettings& s) -> double& { return s.mouseTone.x; }, 0, 1, 0.5},
      {"mouseTone.y", [](AppSettings& s) -> double& { return s.mouseTone.y; }, 0, 1, 0.5},
      {"enterTone.x", [](AppSettings& s) -> double& { return s.enterTone.x; }, 0, 1, 0.5},
      {"enterTone.y", [](AppSettings& s) -> double& { return s.enterTone.y; }, 0, 1, 0.5},
      {"favorite.volume", [](AppSettings& s) -> double& { return s.favorites.at(0).volume; }, 0, 1, 1.0},
      {"favorite.tone.x", [](AppSettings& s) -> double& { return s.favorites.at(0).tone.x; }, 0, 1, 0.5},
      {"favorite.tone.y", [](AppSettings& s) -> double& { return s.favorites.at(0).tone.y; }, 0, 1, 0.5},
      {"perKey.volume", [](AppSettings& s) -> double& { return s.perKey.at("36").volume; }, 0, 1, 1.0},
      {"perKey.tone.x", [](AppSettings& s) -> double& { return s.perKey.at("36").tone.x; }, 0, 1, 0.5},
      {"perKey.tone.y", [](AppSettings& s) -> double& { return s.perKey.at("36").tone.y; }, 0, 1, 0.5},
  };
  return fields;
}

TEST(Validate, RealsAreClampedOrFallBack) {
  for (const RealField& f : realFields()) {
    const double mid = (f.low + f.high) / 2;
    const std::pair<double, double> cases[] = {
        {f.low - 1, f.low},  {f.high + 1, f.high}, {kNaN, f.fallback}, {kInf, f.fallback},
        {-kInf, f.fallback}, {mid, mid},           {f.low, f.low},     {f.high, f.high},
    };
    for (const auto& [input, expected] : cases) {
      AppSettings settings = withNested();
      f.field(settings) = input;
      settings.validate();
      EXPECT_EQ(f.field(settings), expected) << f.name << " from " << input;
    }
  }
  // Out-of-range and non-finite values fall back to the nearest bound or the default.
  EXPECT_EQ(validated(AppSettings{.volume = -3}).volume, 0);
  EXPECT_EQ(validated(AppSettings{.volume = 7}).volume, 1);
  EXPECT_EQ(validated(AppSettings{.spatialWidth = kInf}).spatialWidth, 0.6);
  EXPECT_EQ(validated(AppSettings{.timeout = 0}).timeout, 0.1);
  EXPECT_EQ(validated(AppSettings{.timeout = 99}).timeout, 5);
}

TEST(Validate, IntegersAreClamped) {
  const struct {
    int64_t randomEvery, shortcutTaps, expectedEvery, expectedTaps;
  } cases[] = {
      {0, 0, 1, 1}, {100, 9, 20, 3}, {INT64_MIN, INT64_MIN, 1, 1}, {INT64_MAX, INT64_MAX, 20, 3},
      {7, 2, 7, 2},
  };
  for (const auto& c : cases) {
    const AppSettings s =
        validated(AppSettings{.randomEvery = c.randomEvery, .shortcutTaps = c.shortcutTaps});
    EXPECT_EQ(s.randomEvery, c.expectedEvery) << c.randomEvery;
    EXPECT_EQ(s.shortcutTaps, c.expectedTaps) << c.shortcutTaps;
  }
}

TEST(Validate, AllowListsCompareExactly) {
  using Field = std::function<std::string&(AppSettings&)>;
  const Field profile = [](AppSettings& s) -> std::string& { return s.profileID; };
  const Field anchor = [](AppSettings& s) -> std::string& { return s.cursorAnchor; };
  const Field mouse = [](AppSettings& s) -> std::string& { return s.mouseEffect; };
  const Field enter = [](AppSettings& s) -> std::string& { return s.enterEffect; };
  const Field motion = [](AppSettings& s) -> std::string& { return s.randomMotion; };
  const Field mode = [](AppSettings& s) -> std::string& { return s.visualizerMode; };
  const Field pin = [](AppSettings& s) -> std::string& { return s.pin; };
  const Field direction = [](AppSettings& s) -> std::string& { return s.direction; };
  const struct {
    const char* name;
    Field field;
    std::string input, expected;
  } cases[] = {
      {"profileID", profile, "Topre-Classic", "keychron-k2-max-red"},
      {"profileID", profile, "", "keychron-k2-max-red"},
      {"profileID", profile, "topre-classic", "topre-classic"},
      {"cursorAnchor", anchor, "Bottom-Left", "bottom-right"},
      {"cursorAnchor", anchor, "top-center", "top-center"},
      {"mouseEffect", mouse, "Clicky", "none"},
      {"mouseEffect", mouse, "typewriter-ding", "none"},
      {"mouseEffect", mouse, "soft", "soft"},
      {"mouseEffect", mouse, "snappy", "snappy"},
      {"enterEffect", enter, "Typewriter-Enter", "none"},
      {"enterEffect", enter, "clicky", "none"},
      {"enterEffect", enter, "toaster-ding", "toaster-ding"},
      {"randomMotion", motion, "Pop", "pop"},
      {"randomMotion", motion, "bounce", "bounce"},
      {"visualizerMode", mode, "Combo", "keyboard"},
      {"visualizerMode", mode, "keystrokes", "keystrokes"},
      {"pin", pin, "middle", "cursor"},
      {"pin", pin, "Random", "cursor"},
      {"pin", pin, "random", "random"},
      {"pin", pin, "bottom-center", "bottom-center"},
      {"direction", direction, "Row", "column"},
      {"direction", direction, "row", "row"},
  };
  for (const auto& c : cases) {
    AppSettings settings;
    c.field(settings) = c.input;
    settings.validate();
    EXPECT_EQ(c.field(settings), c.expected) << c.name << " = " << c.input;
  }
}

TEST(Validate, HiddenNoveltiesAndEightD) {
  EXPECT_EQ(validated(AppSettings{.profileID = "lizard", .showLizard = false}).profileID,
            "keychron-k2-max-red");
  EXPECT_EQ(validated(AppSettings{.profileID = "lizard", .showLizard = true}).profileID, "lizard");
  EXPECT_EQ(validated(AppSettings{.enterEffect = "faahh-enter", .showFaah = false}).enterEffect, "none");
  EXPECT_EQ(validated(AppSettings{.enterEffect = "faahh-enter", .showFaah = true}).enterEffect,
            "faahh-enter");
  EXPECT_TRUE(validated(AppSettings{.spatial = false, .eightD = true}).spatial);
  EXPECT_FALSE(validated(AppSettings{.spatial = false, .eightD = false}).spatial);
}

TEST(Validate, Favorites) {
  const auto make = [](std::initializer_list<std::pair<uint8_t, const char*>> entries) {
    AppSettings settings{.showLizard = false};
    for (const auto& [id, profile] : entries)
      settings.favorites.push_back(Favorite{.id = uuid(id), .profileID = profile});
    return settings;
  };
  const auto ids = [](const AppSettings& settings) {
    std::vector<int> out;
    for (const Favorite& f : settings.favorites) out.push_back(f.id.bytes[15]);
    return out;
  };
  const char* ok = "topre-classic";
  EXPECT_EQ(ids(validated(make({{1, ok}, {2, ok}, {3, ok}, {4, ok}, {5, ok}, {6, ok}, {7, ok}, {8, ok}}))),
            (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The cut to six comes before the filter.
  EXPECT_EQ(ids(validated(make(
                {{1, ok}, {2, "nope"}, {3, ok}, {4, "Topre-Classic"}, {5, ok}, {6, ok}, {7, ok}, {8, ok}}))),
            (std::vector<int>{1, 3, 5, 6}));
  const AppSettings duplicate = validated(make({{1, ok}, {1, "lizard"}, {2, ok}}));
  EXPECT_EQ(ids(duplicate), (std::vector<int>{1, 2}));
  EXPECT_EQ(duplicate.favorites[0].profileID, ok);
  // Hidden, not dropped.
  EXPECT_EQ(ids(validated(make({{1, "lizard"}}))), (std::vector<int>{1}));
}

TEST(Validate, CustomSoundFileNames) {
  const struct {
    std::string name;
    bool kept;
  } cases[] = {
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
      {"a\x1F"
       "b",
       false},
      {"a\x7F"
       "b",
       false},
      {"a\xC2\x85"
       "b",
       false},
      {"...", true},
      {" ", true},
      {"ok.wav", true},
      {"caf\xC3\xA9.wav", true},
      {"a\xC2\xA0"
       "b",
       true},
  };
  for (const auto& c : cases) {
    const CustomSound down{.id = uuid(1), .name = "n", .category = "mouse", .downFile = c.name};
    const CustomSound up{
        .id = uuid(2), .name = "n", .category = "enter", .downFile = "d.wav", .upFile = c.name};
    const AppSettings s = validated(AppSettings{.customSounds = {down, up}});
    const auto kept = [&](const Uuid& id) {
      return std::any_of(s.customSounds.begin(), s.customSounds.end(),
                         [&](const CustomSound& k) { return k.id == id; });
    };
    EXPECT_EQ(kept(uuid(1)), c.kept) << "downFile "
                                     << nlohmann::json(c.name).dump(-1, ' ', true,
                                                                    nlohmann::json::error_handler_t::replace);
    EXPECT_EQ(kept(uuid(2)), c.kept) << "upFile "
                                     << nlohmann::json(c.name).dump(-1, ' ', true,
                                                                    nlohmann::json::error_handler_t::replace);
  }
}

TEST(Validate, CustomSoundCategoriesAndDuplicates) {
  const AppSettings s = validated(AppSettings{
      .customSounds = {
          CustomSound{.id = uuid(1), .name = "bad", .category = "Mouse", .downFile = "a"},
          CustomSound{.id = uuid(1), .name = "first", .category = "enter", .downFile = "b"},
          CustomSound{.id = uuid(1), .name = "second", .category = "mouse", .downFile = "c"},
          CustomSound{.id = uuid(2), .name = "no up", .category = "mouse", .downFile = "d", .upFile = ""},
          CustomSound{.id = uuid(3), .name = "up", .category = "mouse", .downFile = "e", .upFile = "f"},
      }});
  ASSERT_EQ(s.customSounds.size(), 2u);
  EXPECT_EQ(s.customSounds[0].name, "first");
  EXPECT_EQ(s.customSounds[1].name, "up");
}

TEST(Validate, EffectsSelectOnlyKeptCustomSoundsOfTheirCategory) {
  const CustomSound mouse{.id = uuid(1), .name = "m", .category = "mouse", .downFile = "m.wav"};
  const CustomSound enter{.id = uuid(2), .name = "e", .category = "enter", .downFile = "e.wav"};
  const CustomSound removed{.id = uuid(3), .name = "r", .category = "mouse", .downFile = "a/b"};
  std::string lower = mouse.id.str();
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const struct {
    std::string mouseEffect, enterEffect, expectedMouse, expectedEnter;
  } cases[] = {
      {mouse.id.str(), enter.id.str(), mouse.id.str(), enter.id.str()},
      {enter.id.str(), mouse.id.str(), "none", "none"},
      {removed.id.str(), "none", "none", "none"},
      {lower, "typewriter-enter", "none", "typewriter-enter"},
  };
  for (const auto& c : cases) {
    const AppSettings s = validated(AppSettings{
        .customSounds = {mouse, enter, removed}, .mouseEffect = c.mouseEffect, .enterEffect = c.enterEffect});
    EXPECT_EQ(s.mouseEffect, c.expectedMouse) << c.mouseEffect;
    EXPECT_EQ(s.enterEffect, c.expectedEnter) << c.enterEffect;
  }
}

TEST(Validate, PerKeyKeysAreCheckedAndWrittenPlain) {
  const struct {
    std::string key;
    std::optional<std::string> kept;  // the key it ends under
  } cases[] = {
      {"36", "36"},
      {"+36", "36"},
      {"036", "36"},
      {"0000000000000000000036", "36"},
      {"-0", "0"},
      {"+0", "0"},
      {"76", "76"},
      {"62", "62"},
      {"126", "126"},
      {"-1", std::nullopt},
      {"65536", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {" 36", std::nullopt},
      {"36 ", std::nullopt},
      {"52", std::nullopt},
      {"127", std::nullopt},
      {"65535", std::nullopt},
      {"0x24", std::nullopt},
      {"+-1", std::nullopt},
      {"\xE2\x88\x92"
       "36",
       std::nullopt},
      {std::string("36\0", 3), std::nullopt},
  };
  const KeyConfig config{.volume = 0.25};
  for (const auto& c : cases) {
    const AppSettings s = validated(AppSettings{.perKey = {{c.key, config}}});
    if (c.kept) {
      EXPECT_EQ(s.perKey, (std::map<std::string, KeyConfig>{{*c.kept, config}})) << c.key;
    } else {
      EXPECT_TRUE(s.perKey.empty()) << c.key;
    }
  }
}

TEST(Validate, PerKeyCollisionsAndProfiles) {
  const auto entry = [](double volume) { return KeyConfig{.volume = volume}; };
  EXPECT_EQ(
      validated(AppSettings{.perKey = {{"+36", entry(0.1)}, {"36", entry(0.2)}, {"036", entry(0.3)}}}).perKey,
      (std::map<std::string, KeyConfig>{{"36", entry(0.2)}}));
  EXPECT_EQ(validated(AppSettings{.perKey = {{"036", entry(0.3)}, {"+36", entry(0.1)}}}).perKey,
            (std::map<std::string, KeyConfig>{{"36", entry(0.1)}}));

  const KeyConfig unknown{.profileID = "nope", .tone = {0.1, 0.9}, .volume = 0.4};
  const KeyConfig lizard{.profileID = "lizard", .tone = {0.1, 0.9}, .volume = 0.4};
  const KeyConfig stripped{.tone = {0.1, 0.9}, .volume = 0.4};
  const AppSettings hidden =
      validated(AppSettings{.perKey = {{"0", unknown}, {"1", lizard}}, .showLizard = false});
  EXPECT_EQ(hidden.perKey.at("0"), stripped);
  EXPECT_EQ(hidden.perKey.at("1"), stripped);
  EXPECT_EQ(validated(AppSettings{.perKey = {{"1", lizard}}, .showLizard = true}).perKey.at("1"), lizard);
  // Neutral after repair, but kept.
  EXPECT_EQ(validated(AppSettings{.perKey = {{"2", KeyConfig{.profileID = "nope"}}}}).perKey.size(), 1u);
}

bool inRange(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high;
}

TEST(Validate, PropertiesOfRandomRecords) {
  const uint64_t seed = 20261216;
  SCOPED_TRACE("seed " + std::to_string(seed));
  settings_test::RandomSettings random(seed);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const AppSettings once = validated(random.next());
    ASSERT_EQ(validated(once), once);

    AppSettings probe = once;
    for (const RealField& f : realFields()) {
      if (f.name == std::string_view("favorite.volume") || f.name == std::string_view("favorite.tone.x"))
        break;
      EXPECT_TRUE(inRange(f.field(probe), f.low, f.high)) << f.name;
    }
    for (const Favorite& fav : once.favorites) {
      EXPECT_TRUE(inRange(fav.volume, 0, 1) && inRange(fav.tone.x, 0, 1) && inRange(fav.tone.y, 0, 1));
      EXPECT_TRUE(SwitchProfile::isKnown(fav.profileID));
    }
    for (const auto& [key, config] : once.perKey) {
      const int code = std::stoi(key);
      EXPECT_EQ(std::to_string(code), key);
      EXPECT_TRUE(KeyMap::contains(static_cast<uint16_t>(code)));
      EXPECT_TRUE(inRange(config.volume, 0, 1) && inRange(config.tone.x, 0, 1) &&
                  inRange(config.tone.y, 0, 1));
      EXPECT_TRUE(!config.profileID || once.showLizard || *config.profileID != "lizard");
    }
    EXPECT_LE(once.favorites.size(), 6u);
    std::set<Uuid> favoriteIds, soundIds;
    for (const Favorite& fav : once.favorites) EXPECT_TRUE(favoriteIds.insert(fav.id).second);
    for (const CustomSound& sound : once.customSounds) EXPECT_TRUE(soundIds.insert(sound.id).second);
    EXPECT_TRUE(SwitchProfile::isKnown(once.profileID) && (once.showLizard || once.profileID != "lizard"));
    EXPECT_TRUE(once.showFaah || once.enterEffect != "faahh-enter");
    EXPECT_TRUE(!once.eightD || once.spatial);
    EXPECT_TRUE(once.randomEvery >= 1 && once.randomEvery <= 20);
    EXPECT_TRUE(once.shortcutTaps >= 1 && once.shortcutTaps <= 3);

    // Whatever validation keeps, the writer and the strict reader agree on.
    EXPECT_EQ(appSettingsFromJson(nlohmann::json::parse(toJson(once).dump())), once);
  }
}

}  // namespace

}  // namespace plinkhaven
