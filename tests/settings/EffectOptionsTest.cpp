#include "settings/EffectOptions.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {

namespace {

using Options = std::vector<EffectOption>;

// Labels spelled as bytes: U+00B7 is C2 B7 and U+2192 is E2 86 92 in UTF-8, whatever the
// compiler's execution character set.
const Options kMouse{{"none", "None"},
                     {"clicky", "Zozuruv \xC2\xB7 Clicky"},
                     {"default", "Rezevi \xC2\xB7 Hard"},
                     {"crisp", "Ziziv \xC2\xB7 Crisp"},
                     {"soft", "Viriz \xC2\xB7 Thocky"}};
const Options kEnter{{"none", "None"},
                     {"typewriter-enter", "Stamp Press \xC2\xB7 Punch"},
                     {"faahh-enter", "Faah"},
                     {"toaster-ding", "Toaster Ding \xC2\xB7 Ding"},
                     {"typewriter-ding", "Typewriter Slide \xC2\xB7 Ding R\xE2\x86\x92L"}};

Options without(Options options, const std::string& id) {
  std::erase_if(options, [&](const EffectOption& option) { return option.id == id; });
  return options;
}

Options plus(Options options, const Options& more) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

TEST(EffectOptions, BuiltInsInMenuOrderThenTheCustomSoundsOfExactlyTheCategory) {
  const Uuid ding = *Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
  const Uuid click = Uuid::random();
  const Uuid twin = Uuid::random();
  const Uuid shouted = Uuid::random();
  const Uuid odd = Uuid::random();
  AppSettings settings{.customSounds = {{ding, "Ding", "enter", "a.wav", std::nullopt},
                                        {click, "Click", "mouse", "b.wav", std::nullopt},
                                        {twin, "Ding", "enter", "c.wav", std::nullopt},
                                        {shouted, "Loud", "Mouse", "d.wav", std::nullopt},
                                        {odd, "Odd", "other", "e.wav", std::nullopt}},
                       .mouseEffect = "tick"};
  const Options enterCustoms{{"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "Ding"}, {twin.str(), "Ding"}};
  const struct {
    std::string category;
    bool showFaah;
    bool withCustoms;
    Options expected;
  } cases[] = {
      // The stored "tick" is accepted but not offered.
      {"mouse", true, false, kMouse},
      {"mouse", false, true, plus(kMouse, {{click.str(), "Click"}})},
      {"enter", true, false, kEnter},
      {"enter", false, false, without(kEnter, "faahh-enter")},
      // Same name twice stays twice; the UUID text is upper case.
      {"enter", true, true, plus(kEnter, enterCustoms)},
      // Categories compare case-sensitively; any other text lists the Return effects.
      {"Mouse", false, true, plus(without(kEnter, "faahh-enter"), {{shouted.str(), "Loud"}})},
      {"other", true, true, plus(kEnter, {{odd.str(), "Odd"}})},
  };
  for (const auto& c : cases) {
    AppSettings given = settings;
    given.showFaah = c.showFaah;
    if (!c.withCustoms) given.customSounds.clear();
    EXPECT_EQ(effectOptions(c.category, given), c.expected) << c.category << " " << c.showFaah;
  }
}

}  // namespace

}  // namespace plinkhaven
