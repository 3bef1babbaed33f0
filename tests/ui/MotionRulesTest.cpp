#include "ui/common/MotionRules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MotionRules, FirstAnswerWins) {
  const struct {
    std::vector<MotionAnswer> answers;
    bool reduced;
  } cases[] = {
      {{}, false},
      {{std::nullopt, std::nullopt, std::nullopt}, false},
      {{true, false}, true},
      {{false, true}, false},
      {{std::nullopt, true, false}, true},
      {{std::nullopt, std::nullopt, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(reduceMotion(c.answers), c.reduced) << c.answers.size();
}

TEST(MotionRules, KdeglobalsReadsOnlyTheKdeGroup) {
  const struct {
    std::string text;
    MotionAnswer answer;
  } cases[] = {
      {"", std::nullopt},
      {"[KDE]\nAnimationDurationFactor=0\n", true},
      {"[KDE]\nAnimationDurationFactor=0.0", true},
      {"[KDE]\r\n  AnimationDurationFactor = 0 \r\n", true},
      {"[KDE]\nAnimationDurationFactor=0.5\n", false},
      {"[KDE]\nAnimationDurationFactor=1\n", false},
      {"[General]\nAnimationDurationFactor=0\n", std::nullopt},
      {"[KDE]\nSingleClick=true\n[General]\nAnimationDurationFactor=0\n", std::nullopt},
      {"[KDE Action Restrictions]\nAnimationDurationFactor=0\n", std::nullopt},
      {"[KDE]\n# AnimationDurationFactor=0\n", std::nullopt},
      {"[KDE]\n;AnimationDurationFactor=0\n", std::nullopt},
      {"[KDE]\nAnimationDurationFactor=fast\n", std::nullopt},
      {"[KDE]\nAnimationDurationFactor=0,5\n", std::nullopt},
      {"[KDE]\nAnimationDurationFactor=\n", std::nullopt},
      {"[KDE]\nAnimationDurationFactor=nan\n", std::nullopt},
      {"[KDE]\nAnimationDurationFactorX=0\n", std::nullopt},
      {"[KDE]\nAnimationDurationFactor=1\nAnimationDurationFactor=0\n", true},
      {"[General]\nx=1\n[KDE]\nAnimationDurationFactor=0", true},
  };
  for (const auto& c : cases) EXPECT_EQ(kdeglobalsAnswer(c.text), c.answer) << c.text;
}

}  // namespace
