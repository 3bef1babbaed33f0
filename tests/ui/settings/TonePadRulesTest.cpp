#include "ui/settings/TonePadRules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plinkhaven::ui::tonepad {
namespace {

TEST(TonePad, GeometryBothWays) {
  const struct {
    double side;
    Tone tone;
    Point centre;
  } handles[] = {
      {190, {0.5, 0.5}, {95, 95}},
      {190, {0, 1}, {10, 180}},
      {190, {1, 0}, {180, 10}},
  };
  for (const auto& c : handles) {
    EXPECT_EQ(handleCentre(c.side, c.side, c.tone), c.centre) << c.tone.x << " " << c.tone.y;
    EXPECT_EQ(toneAt(c.side, c.side, c.centre), c.tone);
  }

  const struct {
    double side;
    Point point;
    Tone tone;
  } clicks[] = {
      {190, {10, 10}, {0, 0}},
      {190, {2, 200}, {0, 1}},
      {190, {-40, 95}, {0, 0.5}},
      // A pad no larger than its inset divides by zero or less: every result is still a number.
      {20, {10, 10}, {0, 0}},
      {20, {15, 5}, {1, 0}},
      {12, {11, 3}, {0, 0.875}},
  };
  for (const auto& c : clicks) {
    const Tone tone = toneAt(c.side, c.side, c.point);
    EXPECT_FALSE(std::isnan(tone.x) || std::isnan(tone.y)) << c.side;
    EXPECT_EQ(tone, c.tone) << c.side << ": " << c.point.x << ", " << c.point.y;
  }

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(clamp01(nan), 0);
  EXPECT_EQ(clamp01(-inf), 0);
  EXPECT_EQ(clamp01(inf), 1);
  EXPECT_EQ(clamp01(0.3), 0.3);
}

TEST(TonePad, DotGrid) {
  const auto grid = dots(190, 190);
  ASSERT_EQ(grid.size(), 361u);
  EXPECT_EQ(grid.front(), (Point{12, 12}));
  EXPECT_EQ(grid.back(), (Point{174, 174}));
  EXPECT_TRUE(dots(20, 20).empty());
  EXPECT_TRUE(dots(190, 20).empty());
  EXPECT_EQ(dots(30, 21).size(), 2u);
}

TEST(TonePad, StepsStayWithinTheSquare) {
  const struct {
    Tone from;
    Arrow arrow;
    Tone to;
  } steps[] = {
      {{0.5, 0.02}, Arrow::Up, {0.5, 0}},     {{0.98, 0.5}, Arrow::Right, {1, 0.5}},
      {{0.5, 0.5}, Arrow::Down, {0.5, 0.55}}, {{0.5, 0.5}, Arrow::Left, {0.45, 0.5}},
      {{0, 1}, Arrow::Left, {0, 1}},          {{0, 1}, Arrow::Down, {0, 1}},
  };
  for (const auto& s : steps) {
    const Tone tone = step(s.from, s.arrow);
    EXPECT_NEAR(tone.x, s.to.x, 1e-12);
    EXPECT_NEAR(tone.y, s.to.y, 1e-12);
    // The ends are exact.
    if (s.to.x == 0 || s.to.x == 1) {
      EXPECT_EQ(tone.x, s.to.x);
    }
    if (s.to.y == 0 || s.to.y == 1) {
      EXPECT_EQ(tone.y, s.to.y);
    }
  }

  Tone tone{0.75, 0.3};
  const double expected[] = {0.85, 0.95, 1};
  for (double x : expected) {
    tone = adjust(tone, 1);
    EXPECT_NEAR(tone.x, x, 1e-12);
    EXPECT_EQ(tone.y, 0.3);
  }
  EXPECT_EQ(tone.x, 1);
  EXPECT_EQ(adjust({0.05, 0.3}, -1), (Tone{0, 0.3}));
  EXPECT_EQ(adjust({0.4, 0.3}, 0), (Tone{0.4, 0.3}));
}

TEST(TonePad, SpokenValueTruncates) {
  EXPECT_EQ(accessibilityValue({0.57, 0.5}), "Brightness 56 percent, depth 50 percent");
  EXPECT_EQ(accessibilityValue({1, 0}), "Brightness 100 percent, depth 0 percent");
}

}  // namespace
}  // namespace plinkhaven::ui::tonepad
