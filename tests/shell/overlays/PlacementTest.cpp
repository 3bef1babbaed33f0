#include "shell/overlays/Arrival.hpp"
#include "shell/overlays/Placement.hpp"
#include "shell/overlays/ShuffleSchedule.hpp"
#include "shell/overlays/SnapshotFrame.hpp"

#include "common/Random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plinkhaven::overlays {

namespace {

// One 1000 × 800 screen whose top 30 px are the desktop's panel: the area is (12, 42)–(988, 788).
PlacementInput oneScreen(const char* pin, ui::SizeD base = {428, 199}) {
  PlacementInput in;
  in.base = base;
  in.pin = pin;
  in.anchor = "bottom-right";
  in.mouse = {500, 400};
  in.screens = {{{0, 0, 1000, 800}, {0, 30, 1000, 770}}};
  in.primary = 0;
  return in;
}

RectD frameOf(const PlacementInput& in) {
  const auto placement = place(in);
  EXPECT_TRUE(placement.has_value());
  return placement ? placement->frame : RectD{};
}

TEST(Placement, FitsTheScaledVisualIntoTheAreaAndNeverEnlargesIt) {
  PlacementInput in = oneScreen("top-left");
  in.screens = {{{0, 0, 824, 900}, {0, 0, 824, 900}}};  // an 800-wide area
  in.scale = 2;
  const auto fitted = place(in);
  ASSERT_TRUE(fitted);
  EXPECT_DOUBLE_EQ(fitted->frame.width, 800);
  EXPECT_NEAR(fitted->frame.height, 371.963, 0.001);
  EXPECT_DOUBLE_EQ(fitted->presentationScale, 2 * 800.0 / 856);

  in.scale = 1;
  const auto exact = place(in);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->frame, (RectD{12, 12, 428, 199}));
  EXPECT_EQ(exact->presentationScale, 1);

  // A degenerate area keeps the arithmetic finite: the fit floors at 0.
  in.screens = {{{0, 0, 10, 10}, {0, 0, 10, 10}}};
  const auto none = place(in);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->frame.width, 0);
  EXPECT_EQ(none->presentationScale, 0);
}

TEST(Placement, PinsInYDownCoordinates) {
  struct Case {
    const char* pin;
    RectD expected;
  };
  // Area (12, 42)–(988, 788); the panel is 428 × 199, so hi = (560, 589).
  const Case cases[] = {
      {"top-left", {12, 42, 428, 199}},        {"top-center", {286, 42, 428, 199}},
      {"top-right", {560, 42, 428, 199}},      {"left", {12, 315.5, 428, 199}},
      {"right", {560, 315.5, 428, 199}},       {"bottom-left", {12, 589, 428, 199}},
      {"bottom-center", {286, 589, 428, 199}}, {"bottom-right", {560, 589, 428, 199}},
  };
  for (const Case& c : cases) EXPECT_EQ(frameOf(oneScreen(c.pin)), c.expected) << c.pin;
}

TEST(Placement, CursorAnchorsKeepTheGapAndClampToTheArea) {
  struct Case {
    const char* anchor;
    PointD mouse;
    RectD expected;
  };
  const ui::SizeD badge{100, 50};
  const Case cases[] = {
      {"bottom-right", {500, 400}, {510, 410, 100, 50}},  // below and right of the cursor
      {"top-left", {500, 400}, {390, 340, 100, 50}},      // above and left
      {"top-center", {500, 400}, {450, 340, 100, 50}},
      {"bottom-center", {500, 400}, {450, 410, 100, 50}},
      {"left", {500, 400}, {390, 375, 100, 50}},  // right edge g left of it, centred
      {"right", {500, 400}, {510, 375, 100, 50}},
      {"bottom-right", {983, 400}, {888, 410, 100, 50}},  // 5 px from the right edge: clamped
      {"top-left", {20, 45}, {12, 42, 100, 50}},          // clamped into the top-left corner
  };
  for (const Case& c : cases) {
    PlacementInput in = oneScreen("cursor", badge);
    in.anchor = c.anchor;
    in.mouse = c.mouse;
    EXPECT_EQ(frameOf(in), c.expected) << c.anchor;
  }
}

TEST(Placement, ChoosesTheScreenUnderTheMouseHalfOpen) {
  PlacementInput in = oneScreen("top-left", {100, 50});
  in.screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {{1920, 0, 1280, 800}, {1920, 0, 1280, 800}}};
  in.mouse = {2500, 300};
  EXPECT_EQ(frameOf(in).x, 1932);
  in.mouse = {1920, 0};  // the seam belongs to the right screen only
  EXPECT_EQ(frameOf(in).x, 1932);
  in.mouse = {1919.5, 0};
  EXPECT_EQ(frameOf(in).x, 12);
  in.mouse = {-50, -50};  // on no screen: the main one
  in.primary = 1;
  EXPECT_EQ(frameOf(in).x, 1932);
  in.primary.reset();
  EXPECT_FALSE(place(in));
  in.screens.clear();
  in.mouse = {10, 10};
  EXPECT_FALSE(place(in));
}

TEST(Placement, RandomFractionsSpanTheClosedRange) {
  PlacementInput in = oneScreen("random");
  in.u1 = 0;
  in.u2 = 0;
  EXPECT_EQ(frameOf(in), (RectD{12, 42, 428, 199}));
  in.u1 = 1;
  in.u2 = 1;
  EXPECT_EQ(frameOf(in), (RectD{560, 589, 428, 199}));

  struct Fixed : Random {
    uint64_t value;
    uint64_t next() override { return value; }
  };
  Fixed low;
  low.value = 0x7FF;  // below the 53 bits kept
  EXPECT_EQ(randomFraction(low), 0.0);
  Fixed high;
  high.value = ~uint64_t{0};
  EXPECT_EQ(randomFraction(high), 1.0);
}

TEST(ShuffleSchedule, MovesAfterRandomEveryKeyDownsOfAShownPanel) {
  ShuffleSchedule every5;
  std::vector<bool> moves;
  std::vector<int64_t> counts;
  for (int i = 0; i < 7; ++i) {
    moves.push_back(every5.keyDown(/*onScreen=*/i > 0, 5));
    counts.push_back(every5.count);
  }
  EXPECT_EQ(moves, (std::vector<bool>{true, false, false, false, false, true, false}));
  EXPECT_EQ(counts, (std::vector<int64_t>{1, 2, 3, 4, 5, 1, 2}));

  for (int64_t every : {1, 0, -3}) {
    ShuffleSchedule schedule;
    EXPECT_TRUE(schedule.keyDown(false, every));
    EXPECT_TRUE(schedule.keyDown(true, every));
    EXPECT_TRUE(schedule.keyDown(true, every));
  }
  ShuffleSchedule hidden{3};
  EXPECT_TRUE(hidden.keyDown(false, 5));  // a hidden panel always moves
  EXPECT_EQ(hidden.count, 1);
}

TEST(Arrival, OnlyAKeyDownMovingAShownRandomPanelArrives) {
  EXPECT_EQ(arrivalFor(true, true, true, "random", "slide", false), Arrival::Slide);
  EXPECT_EQ(arrivalFor(true, true, true, "random", "bounce", false), Arrival::Bounce);
  EXPECT_EQ(arrivalFor(true, true, true, "random", "pulse", false), Arrival::Pulse);
  EXPECT_EQ(arrivalFor(true, true, true, "random", "pop", false), Arrival::Jump);
  EXPECT_EQ(arrivalFor(true, true, true, "random", "Slide", false), Arrival::Jump);
  EXPECT_EQ(arrivalFor(true, false, true, "random", "slide", false), Arrival::None);  // key up, update
  EXPECT_EQ(arrivalFor(true, true, false, "random", "slide", false), Arrival::None);  // first showing
  EXPECT_EQ(arrivalFor(true, true, true, "random", "slide", true), Arrival::None);    // reduced motion
  EXPECT_EQ(arrivalFor(true, true, true, "cursor", "slide", false), Arrival::None);
  EXPECT_EQ(arrivalFor(false, true, true, "random", "slide", false), Arrival::None);
}

TEST(Arrival, SpringsStartSettleAndPeak) {
  struct Case {
    Arrival kind;
    double start;
    double duration;
    double peak;
  };
  for (const Case& c : {Case{Arrival::Bounce, 0.6, 1.012, 1.110}, Case{Arrival::Pulse, 0.85, 0.453, 1.004}}) {
    EXPECT_DOUBLE_EQ(springValue(0, c.kind), c.start);
    EXPECT_DOUBLE_EQ(springProgress(0, c.kind), 0);
    const double duration = springDuration(c.kind);
    EXPECT_NEAR(duration, c.duration, 0.001);
    EXPECT_NEAR(springValue(duration, c.kind), 1, 0.001);
    double peak = 0;
    for (int i = 0; i <= 2000; ++i) peak = std::max(peak, springValue(duration * i / 2000, c.kind));
    EXPECT_NEAR(peak, c.peak, 0.001);
  }
  EXPECT_EQ(springValue(0.1, Arrival::Slide), 1);
}

TEST(SnapshotFrame, ShortestDigitsInBraces) {
  EXPECT_EQ(snapshotFrame({0, 0, 428, 199}), "{{0, 0}, {428, 199}}");
  EXPECT_EQ(snapshotFrame({12.5, -3, 800, 398.0 * 800 / 856}), "{{12.5, -3}, {800, 371.9626168224299}}");
  EXPECT_EQ(snapshotFrame({0.1, 1e-7, 1e21, 2}), "{{0.1, 1e-07}, {1e+21, 2}}");
}

}  // namespace

}  // namespace plinkhaven::overlays
