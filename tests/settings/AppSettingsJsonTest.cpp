#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>

#include "SettingsTestSupport.hpp"
#include "settings/AppSettings.hpp"
#include "settings/StrictJson.hpp"

namespace plinkhaven {

namespace {

using nlohmann::json;
using settings_test::defaultsJsonWith;
using Kind = DecodeError::Kind;

const Uuid kId = *Uuid::parse("11111111-2222-4333-8444-555555555555");

json favoriteJson() {
  return {{"id", kId.str()}, {"profileID", "lizard"}, {"tone", {{"x", 0.1}, {"y", 0.9}}}, {"volume", 0.5}};
}

json customSoundJson() {
  return {{"id", kId.str()}, {"name", "Pop"}, {"category", "mouse"}, {"downFile", "a.wav"}};
}

TEST(AppSettingsJson, DefaultsHaveAllKeysAndReadBackEqual) {
  const json written = toJson(AppSettings{});
  EXPECT_EQ(written.size(), 57u);
  EXPECT_EQ(appSettingsFromJson(written), AppSettings{});
}

TEST(AppSettingsJson, OptionalMembersAreOmittedWhileAbsent) {
  const KeyConfig config{.tone = {0.2, 0.3}, .volume = 0.5};
  const json configJson = toJson(config);
  EXPECT_FALSE(configJson.contains("profileID"));
  EXPECT_EQ(keyConfigFromJson(configJson), config);

  const CustomSound sound{.id = kId, .name = "Pop", .category = "mouse", .downFile = "a.wav"};
  const json soundJson = toJson(sound);
  EXPECT_FALSE(soundJson.contains("upFile"));
  EXPECT_EQ(customSoundFromJson(soundJson), sound);

  AppSettings full{.perKey = {{"36", KeyConfig{.profileID = "lizard", .volume = 0.25}}},
                   .customSounds = {CustomSound{
                       .id = kId, .name = "x", .category = "enter", .downFile = "d", .upFile = "u"}},
                   .favorites = {favoriteFromJson(favoriteJson())}};
  EXPECT_EQ(appSettingsFromJson(toJson(full)), full);
}

// One row per stored value: either the error it must raise, or a check of what it reads as.
struct StrictCase {
  std::string pointer;
  std::optional<json> value;  // absent: the member is removed
  std::optional<Kind> kind;
  std::string path;
  std::function<bool(const AppSettings&)> accepted;
};

TEST(AppSettingsJson, StrictReadTable) {
  json noId = json::array({favoriteJson()});
  noId[0].erase("id");
  const auto withId = [](std::string id) {
    json favorites = json::array({favoriteJson()});
    favorites[0]["id"] = std::move(id);
    return favorites;
  };
  json upFileNull = json::array({customSoundJson()});
  upFileNull[0]["upFile"] = nullptr;
  const json perKeyNoTone = {{"36", {{"volume", 0.5}}}};

  const StrictCase cases[] = {
      {"/enabled", std::nullopt, Kind::keyNotFound, "/enabled", {}},
      {"/enabled", json(nullptr), Kind::valueNotFound, "/enabled", {}},
      {"/enabled", 1, Kind::typeMismatch, "/enabled", {}},
      {"/volume", true, Kind::typeMismatch, "/volume", {}},
      {"/volume", 3, {}, "", [](const AppSettings& s) { return s.volume == 3.0; }},
      {"/profileID", 5, Kind::typeMismatch, "/profileID", {}},
      {"/shortcutKey", 65536, Kind::dataCorrupted, "/shortcutKey", {}},
      {"/shortcutKey", -1, Kind::dataCorrupted, "/shortcutKey", {}},
      {"/shortcutKey", true, Kind::typeMismatch, "/shortcutKey", {}},
      {"/shortcutKey", 2.0, {}, "", [](const AppSettings& s) { return s.shortcutKey == 2; }},
      {"/shortcutModifiers", -1, Kind::dataCorrupted, "/shortcutModifiers", {}},
      {"/shortcutModifiers",
       std::numeric_limits<uint64_t>::max(),
       {},
       "",
       [](const AppSettings& s) { return s.shortcutModifiers == std::numeric_limits<uint64_t>::max(); }},
      {"/shortcutModifiers", 0x1p64, Kind::dataCorrupted, "/shortcutModifiers", {}},
      {"/randomEvery", 2.5, Kind::dataCorrupted, "/randomEvery", {}},
      {"/randomEvery", "1", Kind::typeMismatch, "/randomEvery", {}},
      {"/randomEvery", 1e19, Kind::dataCorrupted, "/randomEvery", {}},
      {"/randomEvery", uint64_t{9223372036854775808ULL}, Kind::dataCorrupted, "/randomEvery", {}},
      {"/randomEvery", -0x1p63, {}, "", [](const AppSettings& s) { return s.randomEvery == INT64_MIN; }},
      {"/keyboardTone", json{{"x", 0.2}}, Kind::keyNotFound, "/keyboardTone/y", {}},
      {"/keyboardTone", json::array(), Kind::typeMismatch, "/keyboardTone", {}},
      {"/favorites", noId, Kind::keyNotFound, "/favorites/0/id", {}},
      {"/favorites",
       withId("11111111-2222-4333-8444-55555555555"),
       Kind::dataCorrupted,
       "/favorites/0/id",
       {}},
      {"/favorites",
       withId("11111111-2222-4333-8444-55555555555g"),
       Kind::dataCorrupted,
       "/favorites/0/id",
       {}},
      {"/favorites",
       withId("111111112-222-4333-8444-555555555555"),
       Kind::dataCorrupted,
       "/favorites/0/id",
       {}},
      {"/favorites", json::array({nullptr}), Kind::valueNotFound, "/favorites/0", {}},
      {"/favorites", json::object(), Kind::typeMismatch, "/favorites", {}},
      {"/customSounds",
       upFileNull,
       {},
       "",
       [](const AppSettings& s) { return !s.customSounds.at(0).upFile; }},
      {"/perKey", perKeyNoTone, Kind::keyNotFound, "/perKey/36/tone", {}},
      {"/perKey", json{{"a/b", nullptr}}, Kind::valueNotFound, "/perKey/a~1b", {}},
      {"/headphoneOverrides", json{{"a", 1}}, Kind::typeMismatch, "/headphoneOverrides/a", {}},
  };
  for (const StrictCase& c : cases) {
    const json input = defaultsJsonWith(c.pointer, c.value);
    const std::string label = c.pointer + " = " + (c.value ? c.value->dump() : "(removed)");
    if (c.kind) {
      try {
        appSettingsFromJson(input);
        ADD_FAILURE() << label << " was accepted";
      } catch (const DecodeError& error) {
        EXPECT_EQ(error.kind, *c.kind) << label;
        EXPECT_EQ(error.path, c.path) << label;
      }
    } else {
      EXPECT_TRUE(c.accepted(appSettingsFromJson(input))) << label;
    }
  }
}

TEST(AppSettingsJson, UuidCaseUnknownKeysAndEquality) {
  json input = defaultsJsonWith("/favorites", json::array({favoriteJson()}));
  input["/favorites/0/id"_json_pointer] = "abcdef01-2345-4678-89ab-cdef01234567";
  input["futureSetting"] = {{"nested", true}};
  const AppSettings read = appSettingsFromJson(input);
  EXPECT_EQ(toJson(read)["favorites"][0]["id"], "ABCDEF01-2345-4678-89AB-CDEF01234567");
  EXPECT_FALSE(toJson(read).contains("futureSetting"));

  const json a = json::parse(
      R"({"36":{"tone":{"x":0.5,"y":0.5},"volume":0.1},"0":{"tone":{"x":0.5,"y":0.5},"volume":0.2}})");
  const json b = json::parse(
      R"({"0":{"tone":{"x":0.5,"y":0.5},"volume":0.2},"36":{"tone":{"x":0.5,"y":0.5},"volume":0.1}})");
  EXPECT_EQ(appSettingsFromJson(defaultsJsonWith("/perKey", a)),
            appSettingsFromJson(defaultsJsonWith("/perKey", b)));

  AppSettings swapped = read;
  swapped.favorites.push_back(Favorite{.id = kId, .profileID = "lizard"});
  AppSettings original = swapped;
  std::swap(swapped.favorites[0], swapped.favorites[1]);
  EXPECT_NE(swapped, original);

  AppSettings nan{.volume = std::nan("")};
  EXPECT_NE(nan, nan);
}

TEST(AppSettingsJson, NonFiniteRealsCannotBeWritten) {
  const struct {
    AppSettings settings;
    std::string path;
  } cases[] = {
      {AppSettings{.volume = std::nan("")}, "/volume"},
      {AppSettings{
           .favorites = {Favorite{.id = kId, .tone = {std::numeric_limits<double>::infinity(), 0.5}}}},
       "/favorites/0/tone/x"},
      {AppSettings{.perKey = {{"7", KeyConfig{.volume = -std::numeric_limits<double>::infinity()}}}},
       "/perKey/7/volume"},
  };
  for (const auto& c : cases) {
    try {
      toJson(c.settings);
      ADD_FAILURE() << c.path;
    } catch (const EncodeError& error) {
      EXPECT_EQ(error.path, c.path);
      EXPECT_EQ(error.description(), "The value of \"" + c.path.substr(1) + "\" is not a finite number.");
    }
  }
}

}  // namespace

}  // namespace plinkhaven
