#include "settings/EffectOptions.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

std::vector<std::string> ids(const std::vector<EffectOption>& options) {
  std::vector<std::string> list;
  for (const auto& option : options) list.push_back(option.id);
  return list;
}

TEST(EffectOptions, BuiltInsFirstThenTheCustomSoundsOfTheCategory) {
  const Uuid ding = Uuid::random();
  const Uuid click = Uuid::random();
  AppSettings settings{.customSounds = {{ding, "Ding", "enter", "a.wav", std::nullopt},
                                        {click, "Click", "mouse", "b.wav", std::nullopt}}};
  const struct {
    std::string category;
    bool showFaah;
    std::vector<std::string> ids;
  } cases[] = {
      {"mouse", true, {"none", "clicky", "default", "crisp", "soft", click.str()}},
      {"enter",
       true,
       {"none", "typewriter-enter", "faahh-enter", "toaster-ding", "typewriter-ding", ding.str()}},
      {"enter", false, {"none", "typewriter-enter", "toaster-ding", "typewriter-ding", ding.str()}},
      {"other", true, {"none", "typewriter-enter", "faahh-enter", "toaster-ding", "typewriter-ding"}},
  };
  for (const auto& c : cases) {
    settings.showFaah = c.showFaah;
    EXPECT_EQ(ids(effectOptions(c.category, settings)), c.ids) << c.category << " " << c.showFaah;
  }
  EXPECT_EQ(effectOptions("enter", settings).back().label, "Ding");
  EXPECT_EQ(effectOptions("enter", settings)[4].label, "Typewriter Slide \u00B7 Ding R\u2192L");
  EXPECT_EQ(effectOptions("mouse", settings)[1].label, "Zozuruv \u00B7 Clicky");
}

}  // namespace

}  // namespace plinkhaven
