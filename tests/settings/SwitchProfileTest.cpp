#include "settings/SwitchProfile.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "settings/StrictJson.hpp"

namespace plinkhaven {

namespace {

TEST(SwitchProfile, TableAndDisplayOrder) {
  const auto all = SwitchProfile::all();
  ASSERT_EQ(all.size(), 22u);
  std::set<std::string> ids;
  for (const auto& profile : all) ids.insert(profile.id);
  EXPECT_EQ(ids.size(), 22u);
  EXPECT_EQ(std::unordered_set<SwitchProfile>(all.begin(), all.end()).size(), 22u);

  const std::set<std::string> ordered(SwitchProfile::displayOrder().begin(),
                                      SwitchProfile::displayOrder().end());
  EXPECT_EQ(ordered, ids);

  const auto profiles = SwitchProfile::ordered();
  ASSERT_EQ(profiles.size(), 22u);
  EXPECT_EQ(profiles.front().id, "iqunix-mq80");
  EXPECT_EQ(profiles[8].id, "keychron-k2-max-red");
  EXPECT_EQ(profiles.back().id, "lizard");
}

TEST(SwitchProfile, FindFallsBackToTheDefaultProfile) {
  const SwitchProfile fallback{"keychron-k2-max-red", "Keychron K2 Max", "K Pro Red", "C74747"};
  for (const std::string_view id : {"", "KEYCHRON-K2-MAX-RED", "nope", "keychron-k2-max-red"}) {
    EXPECT_EQ(SwitchProfile::find(id), fallback) << id;
  }
  EXPECT_EQ(SwitchProfile::find("lizard").name, "Lizard");
  EXPECT_EQ(SwitchProfile::find("gateron-ink-red").color, "C74747");
  EXPECT_EQ(&SwitchProfile::find("lizard"), &SwitchProfile::find("lizard"));
}

TEST(SwitchProfile, StrictJson) {
  const nlohmann::json full = {{"id", "a"}, {"brand", "b"}, {"name", "n"}, {"color", "FFFFFF"}, {"extra", 1}};
  EXPECT_EQ(switchProfileFromJson(full), (SwitchProfile{"a", "b", "n", "FFFFFF"}));
  EXPECT_EQ(switchProfileFromJson(toJson(SwitchProfile::find("lizard"))), SwitchProfile::find("lizard"));

  nlohmann::json noColor = full;
  noColor.erase("color");
  nlohmann::json numericName = full;
  numericName["name"] = 5;
  const struct {
    nlohmann::json input;
    DecodeError::Kind kind;
    std::string path;
  } failures[] = {
      {noColor, DecodeError::Kind::keyNotFound, "/color"},
      {numericName, DecodeError::Kind::typeMismatch, "/name"},
      {nlohmann::json::array(), DecodeError::Kind::typeMismatch, ""},
  };
  for (const auto& f : failures) {
    try {
      switchProfileFromJson(f.input);
      ADD_FAILURE() << f.input.dump();
    } catch (const DecodeError& error) {
      EXPECT_EQ(error.kind, f.kind) << f.input.dump();
      EXPECT_EQ(error.path, f.path) << f.input.dump();
    }
  }
}

}  // namespace

}  // namespace plinkhaven
