#include "ui/settings/KeyPopoverPlacement.hpp"

#include <gtest/gtest.h>

namespace plinkhaven::ui {
namespace {

bool panelCoversKey(const RectD& a, const PanelPlace& place, SizeD panel) {
  return a.x < place.origin.x + panel.width && place.origin.x < a.x + a.width &&
         a.y < place.origin.y + panel.height && place.origin.y < a.y + a.height;
}

// A 234 × 390 panel in a window 700 × 550 (a small screen) or 700 × 900 (a tall one).
TEST(KeyPopoverPlacement, TheKeyStaysInSightAndTheArrowPointsAtIt) {
  const SizeD panel{234, 390};
  const RectD tall{8, 8, 684, 884};
  const RectD low{8, 8, 684, 534};
  struct Case {
    const char* what;
    RectD key;
    RectD area;
    PanelPlace expected;
  };
  const Case cases[] = {
      {"room below: under the key, centred",
       {300, 100, 40, 27},
       tall,
       {PanelSide::Below, {203, 135}, {117, 0}}},
      {"near the left edge: kept inside, the arrow still at the key",
       {10, 100, 40, 27},
       tall,
       {PanelSide::Below, {8, 135}, {22, 0}}},
      {"at the right edge: the arrow stops short of the corner",
       {670, 100, 20, 27},
       tall,
       {PanelSide::Below, {458, 135}, {218, 0}}},
      {"no room below: above", {300, 480, 40, 27}, tall, {PanelSide::Above, {203, 82}, {117, 390}}},
      {"neither above nor below: on the right, centred on the key",
       {100, 250, 40, 27},
       low,
       {PanelSide::Right, {148, 68.5}, {0, 195}}},
      {"high in the window: beside, kept inside, the arrow at the key",
       {100, 150, 40, 27},
       low,
       {PanelSide::Right, {148, 8}, {0, 155.5}}},
      {"at the right: on the left", {500, 250, 40, 27}, low, {PanelSide::Left, {258, 68.5}, {234, 195}}},
      {"no side has the room: the roomiest, inside the area",
       {150, 250, 200, 27},
       {0, 0, 500, 500},
       {PanelSide::Right, {266, 68.5}, {0, 195}}},
  };
  for (const Case& c : cases) {
    const PanelPlace place = placeKeyPanel(c.key, panel, c.area);
    EXPECT_EQ(place, c.expected) << c.what << ": side " << static_cast<int>(place.side) << " at "
                                 << place.origin.x << "," << place.origin.y << " arrow " << place.arrow.x
                                 << "," << place.arrow.y;
    EXPECT_GE(place.origin.x, c.area.x) << c.what;
    EXPECT_GE(place.origin.y, c.area.y) << c.what;
    EXPECT_LE(place.origin.x + panel.width, c.area.x + c.area.width) << c.what;
    EXPECT_LE(place.origin.y + panel.height, c.area.y + c.area.height) << c.what;
  }
  // Wherever there is room on a side, the key is left uncovered.
  for (const Case& c : cases) {
    if (c.area.width >= 684) {
      EXPECT_FALSE(panelCoversKey(c.key, placeKeyPanel(c.key, panel, c.area), panel)) << c.what;
    }
  }
}

}  // namespace
}  // namespace plinkhaven::ui
