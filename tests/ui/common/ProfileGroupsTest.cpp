#include "ui/common/ProfileGroups.hpp"

#include <gtest/gtest.h>

namespace plinkhaven::ui {
namespace {

SwitchProfile profile(std::string id, std::string brand) {
  return {std::move(id), std::move(brand), "n", "FFFFFF"};
}

PickerRow header(std::string brand) { return {true, std::move(brand), {}}; }
PickerRow row(std::string brand, std::string id) { return {false, std::move(brand), std::move(id)}; }

TEST(ProfileGroups, BrandsInOrderOfFirstAppearance) {
  const std::vector<SwitchProfile> profiles{profile("a1", "A"), profile("b1", "B"), profile("a2", "A")};
  const std::vector<PickerRow> expected{header("A"), row("A", "a1"), row("A", "a2"), header("B"),
                                        row("B", "b1")};
  EXPECT_EQ(groupProfiles(profiles), expected);
}

TEST(ProfileGroups, OneBrandGivesOneHeader) {
  const std::vector<SwitchProfile> profiles{profile("x2", "X"), profile("x1", "X")};
  const std::vector<PickerRow> expected{header("X"), row("X", "x2"), row("X", "x1")};
  EXPECT_EQ(groupProfiles(profiles), expected);
}

TEST(ProfileGroups, EmptyListGivesNoRows) { EXPECT_TRUE(groupProfiles({}).empty()); }

TEST(ProfileGroups, BuiltInTableKeepsEveryProfileOnce) {
  const auto profiles = SwitchProfile::ordered();
  const auto rows = groupProfiles(profiles);
  size_t profileRows = 0;
  for (const PickerRow& r : rows) profileRows += r.isHeader ? 0 : 1;
  EXPECT_EQ(profileRows, profiles.size());
  EXPECT_TRUE(rows.front().isHeader);
  EXPECT_EQ(rows.front().brand, profiles.front().brand);
}

}  // namespace
}  // namespace plinkhaven::ui
