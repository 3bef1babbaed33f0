#include "common/LuminosityBlend.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

TEST(LuminosityBlend, KeepsTheBackdropsHueAtTheSourcesLuminosityClippingIntoRange) {
  struct Case {
    Rgb8 backdrop;
    Rgb8 source;
    Rgb8 expected;
  };
  const Case cases[] = {
      // In range: the luminosity difference is added to every channel.
      {{100, 100, 100}, {200, 200, 200}, {200, 200, 200}},
      {{40, 80, 120}, {100, 100, 100}, {68, 108, 148}},
      // Above 255: pulled in towards the luminosity (128), which stays.
      {{255, 0, 0}, {128, 128, 128}, {255, 74, 74}},
      {{0, 0, 255}, {128, 128, 128}, {112, 112, 255}},
      // Below 0: pushed out from the luminosity (18.1), and the extremes.
      {{40, 80, 120}, {10, 20, 30}, {0, 22, 45}},
      {{255, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{0, 255, 0}, {255, 255, 255}, {255, 255, 255}},
      {{255, 0, 0}, {20, 20, 20}, {67, 0, 0}},
  };
  for (const auto& c : cases) {
    const Rgb8 out = luminosityBlend(c.backdrop, c.source);
    EXPECT_EQ(out, c.expected) << int(c.backdrop.red) << "," << int(c.backdrop.green) << ","
                               << int(c.backdrop.blue) << " got " << int(out.red) << "," << int(out.green)
                               << "," << int(out.blue);
  }
}

}  // namespace

}  // namespace plinkhaven
