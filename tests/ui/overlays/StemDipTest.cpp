#include <gtest/gtest.h>

#include <vector>

#include "ui/overlays/StemDip.hpp"

namespace plinkhaven::ui {
namespace {

struct Frame {
  double atMs;
  StemPixels offset;
};

// The frames a dip asks for, given presses at `pressesMs` (ascending): one at each offset change.
std::vector<Frame> framesAsked(StemDip& dip, const std::vector<double>& pressesMs) {
  std::vector<Frame> frames;
  std::size_t next = 0;
  double now = 0;
  StemPixels shown = dip.offsetAt(now);
  for (;;) {
    const std::optional<double> change = dip.nextChangeAfter(now);
    const bool pressFirst = next < pressesMs.size() && (!change || pressesMs[next] <= *change);
    if (!pressFirst && !change) break;
    now = pressFirst ? pressesMs[next++] : *change;
    if (pressFirst) dip.press(now);
    if (const StemPixels offset = dip.offsetAt(now); !(offset == shown)) {
      frames.push_back({now, offset});
      shown = offset;
    }
  }
  return frames;
}

TEST(StemDip, APressVisitsEveryPixelDownAndBackWithOneFrameEach) {
  // The picture's full press at the playground's size and at the notch's, in device pixels.
  struct Case {
    double x, y;
    int pixels;
  };
  for (const Case c : {Case{-0.12, 1.54, 2}, Case{-0.39, 4.84, 5}, Case{-0.25, 3.08, 3}}) {
    StemDip dip({c.x, c.y});
    const std::vector<Frame> frames = framesAsked(dip, {0});
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(2 * c.pixels)) << c.y;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const int down =
          static_cast<int>(i) < c.pixels ? static_cast<int>(i) + 1 : 2 * c.pixels - 1 - static_cast<int>(i);
      EXPECT_EQ(frames[i].offset, (StemPixels{0, down})) << c.y << " frame " << i;
    }
    EXPECT_LT(frames[c.pixels - 1].atMs, StemDip::kDownMs) << "the bottom is reached on the way down";
    EXPECT_LE(frames.back().atMs, StemDip::kDownMs + StemDip::kUpMs + 1);
    EXPECT_FALSE(dip.nextChangeAfter(frames.back().atMs)) << "no frame is asked for at rest";
  }
}

TEST(StemDip, KeysDuringADipCarryItOnWithoutFlickeringTheStemUp) {
  // A second at 15 keys a second at the playground's size: a display refresh per frame would be 60.
  StemDip dip({-0.12, 1.54});
  std::vector<double> presses;
  for (int i = 0; i < 15; ++i) presses.push_back(i * 1000.0 / 15);
  const std::vector<Frame> frames = framesAsked(dip, presses);
  // Two frames a key: each key still shows as a dip, between the bottom and a pixel above it.
  EXPECT_LE(frames.size(), 2 * presses.size());
  int dipsShown = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].atMs > presses.back()) break;
    EXPECT_GT(frames[i].offset.y, 0) << "the stem does not flick back to rest between keys";
    if (frames[i].offset.y == 2 && frames[i - 1].offset.y < 2) ++dipsShown;
  }
  EXPECT_GE(dipsShown, 12);
  EXPECT_EQ(frames.back().offset, StemPixels{}) << "at rest after the last key";

  // A key on the way up turns the stem back down from where it is, not from rest.
  StemDip late({0, 4});
  late.press(0);
  const double rising = StemDip::kDownMs + StemDip::kUpMs / 2;
  ASSERT_EQ(late.offsetAt(rising), (StemPixels{0, 2}));
  late.press(rising);
  EXPECT_EQ(late.offsetAt(rising), (StemPixels{0, 2}));
  EXPECT_EQ(late.offsetAt(rising + StemDip::kDownMs / 2), (StemPixels{0, 4}));
}

}  // namespace
}  // namespace plinkhaven::ui
