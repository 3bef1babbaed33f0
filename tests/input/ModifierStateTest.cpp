#include "input/ModifierState.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

struct Step {
  uint16_t code;
  int value;
  std::optional<bool> transition;
  uint64_t flagsAfter;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

class ModifierStateTable : public testing::TestWithParam<Case> {};

TEST_P(ModifierStateTable, TransitionsAndFlags) {
  ModifierState state;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    EXPECT_EQ(state.apply(step.code, step.value), step.transition);
    EXPECT_EQ(state.flags(), step.flagsAfter);
  }
}

constexpr std::nullopt_t kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierStateTable,
    testing::Values(
        Case{"ShiftBothSidesInOrder",
             {{56, 1, true, 0x20002}, {60, 1, true, 0x20006}, {56, 0, false, 0x20004}, {60, 0, false, 0}}},
        Case{"CapsLockTogglesOnPressesOnly",
             {{57, 1, true, 0x10000}, {57, 0, kNone, 0x10000}, {57, 1, false, 0}, {57, 0, kNone, 0}}},
        Case{"RepeatAndSecondPressChangeNothing",
             {{55, 1, true, 0x100008},
              {55, 2, kNone, 0x100008},
              {55, 1, kNone, 0x100008},
              {55, 0, false, 0},
              {55, 0, kNone, 0}}},
        Case{"FnAndRightSideBits",
             {{63, 1, true, 0x800000},
              {54, 1, true, 0x900010},
              {62, 1, true, 0x942010},
              {61, 1, true, 0x9C2050},
              {63, 0, false, 0x1C2050}}},
        Case{"LeftControlAndOption", {{59, 1, true, 0x40001}, {58, 1, true, 0xC0021}}},
        Case{"OtherKeysAreNoModifiers", {{40, 1, kNone, 0}, {36, 0, kNone, 0}, {53, 2, kNone, 0}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ModifierState, ClearForgetsHeldKeys) {
  ModifierState state;
  state.apply(56, 1);
  state.apply(57, 1);
  state.clear();
  EXPECT_TRUE(state.held.empty());
  EXPECT_EQ(state.flags(), 0u);
  // After forgetting, the release of the forgotten key is no transition.
  EXPECT_EQ(state.apply(56, 0), std::nullopt);
}

}  // namespace

}  // namespace plinkhaven
