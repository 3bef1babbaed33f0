#include "app/HeadAttitude.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace plinkhaven {

namespace {

HeadAttitude turn(double degrees, double ax, double ay, double az) {
  const double half = degrees * 3.141592653589793 / 360.0;
  return {std::cos(half), ax * std::sin(half), ay * std::sin(half), az * std::sin(half)};
}

TEST(HeadAttitude, RelativeAngles) {
  struct Case {
    std::string name;
    HeadAttitude origin, current;
    HeadAngles expected;
  };
  const HeadAttitude tilted = turn(25, 0.6, 0.8, 0);
  const Case cases[] = {
      {"the origin itself is the zero attitude", tilted, tilted, {0, 0, 0}},
      {"a quarter turn about the vertical axis", {}, turn(90, 0, 0, 1), {90, 0, 0}},
      {"the other way round", {}, turn(-90, 0, 0, 1), {-90, 0, 0}},
      {"nodding", {}, turn(30, 1, 0, 0), {0, 30, 0}},
      {"tilting the head sideways", {}, turn(-40, 0, 1, 0), {0, 0, -40}},
      {"a turn measured from a turned origin", turn(30, 0, 0, 1), turn(120, 0, 0, 1), {90, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadAngles angles = headAngles(relativeAttitude(c.origin, c.current));
    EXPECT_NEAR(angles.yaw, c.expected.yaw, 1e-4);
    EXPECT_NEAR(angles.pitch, c.expected.pitch, 1e-4);
    EXPECT_NEAR(angles.roll, c.expected.roll, 1e-4);
  }
}

TEST(HeadAttitude, NoNaNFromADegenerateAttitude) {
  const HeadAngles angles = headAngles(relativeAttitude(HeadAttitude{0, 0, 0, 0}, turn(10, 0, 0, 1)));
  EXPECT_FALSE(std::isnan(angles.yaw) || std::isnan(angles.pitch) || std::isnan(angles.roll));
}

}  // namespace

}  // namespace plinkhaven
