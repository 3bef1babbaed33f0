#include "ui/overlays/ThemeCells.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace plinkhaven::ui {
namespace {

const ThemeCell* cellNamed(const std::vector<ThemeCell>& cells, std::string_view name) {
  const auto it =
      std::find_if(cells.begin(), cells.end(), [&](const ThemeCell& c) { return c.name == name; });
  return it == cells.end() ? nullptr : &*it;
}

size_t selectedCount(const std::vector<ThemeCell>& cells) {
  return static_cast<size_t>(
      std::count_if(cells.begin(), cells.end(), [](const ThemeCell& c) { return c.selected; }));
}

TEST(ThemeCells, ModeChoosesTheListAndTheMark) {
  const struct {
    const char* mode;
    size_t count;
    const char* marked;
  } cases[] = {
      {"combo", 9, "Pindle"}, {"keyboard", 15, "Arctic"}, {"Combo", 15, "Arctic"}, {"", 15, "Arctic"}};
  for (const auto& c : cases) {
    const auto cells = themeCells(c.mode, "Arctic", "Pindle");
    EXPECT_EQ(cells.size(), c.count) << c.mode;
    EXPECT_EQ(selectedCount(cells), 1u) << c.mode;
    ASSERT_NE(cellNamed(cells, c.marked), nullptr) << c.mode;
    EXPECT_TRUE(cellNamed(cells, c.marked)->selected) << c.mode;
  }
}

TEST(ThemeCells, PindleIsShownAsPlinkhavenAndUnknownNamesMarkNothing) {
  const auto combo = themeCells("combo", "", "Pindle");
  ASSERT_NE(cellNamed(combo, "Pindle"), nullptr);
  EXPECT_EQ(cellNamed(combo, "Pindle")->shownName, "Plinkhaven");
  EXPECT_EQ(cellNamed(combo, "Pindle")->fill, "FF991D");
  EXPECT_EQ(shownThemeName("Midnight"), "Midnight");

  EXPECT_EQ(selectedCount(themeCells("combo", "Midnight", "pindle")), 0u);
  EXPECT_EQ(selectedCount(themeCells("keyboard", "Midnight ", "Pindle")), 0u);
}

}  // namespace
}  // namespace plinkhaven::ui
