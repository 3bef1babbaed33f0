#include "ui/settings/SettingsRules.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <limits>

#include "GermanLocale.hpp"
#include "TempDir.hpp"

namespace plinkhaven::ui {
namespace {

struct ValueCase {
  double value;
  std::string_view format;
  std::string_view text;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Printf in the C locale: truncation for percent and keys, ties to even for the decimals.
const ValueCase kValueCases[] = {
    {0.6, "percent", "60%"},  {1, "percent", "100%"},   {0.999, "percent", "99%"}, {0.29, "percent", "28%"},
    {5, "keys", "5 keys"},    {1, "keys", "1 keys"},    {5.9, "keys", "5 keys"},   {-0.5, "keys", "0 keys"},
    {0.5, "seconds", "0.5s"}, {10, "seconds", "10.0s"}, {0.25, "seconds", "0.2s"}, {0.75, "scale", "0.8x"},
    {2, "scale", "2.0x"},     {0.5, "scale", "0.5x"},   {70, "number", "70"},      {2.5, "number", "2"},
    {10, "anything", "10"},   {70, "Percent", "70"},
};

void expectValueTable() {
  for (const ValueCase& c : kValueCases)
    EXPECT_EQ(formatValue(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(SettingsRules, FormatValueByCode) { expectValueTable(); }

TEST(SettingsRules, FormatValueIgnoresTheLocale) {
  const TempDir locales;
  if (!useGermanLocale(locales.path()))
    GTEST_SKIP() << "no de_DE.UTF-8 locale, and localedef cannot build one";
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  expectValueTable();
  std::setlocale(LC_ALL, "C");
}

TEST(SettingsRules, FormatValueOfExtremesGivesText) {
  for (std::string_view format : {"percent", "keys", "seconds", "scale", "number"}) {
    for (double value : {kNaN, kInf, -kInf, 1e300, -1e300, std::numeric_limits<double>::max()}) {
      const std::string text = formatValue(value, format);
      EXPECT_LT(text.size(), 400u) << format;
    }
  }
  EXPECT_EQ(formatValue(1e300, "number").size(), 301u);
  EXPECT_EQ(formatValue(kInf, "scale"), "infx");
}

TEST(SettingsRules, SoundStatusTakesTheFirstRuleThatHolds) {
  struct Case {
    StatusInputs inputs;
    std::string_view text;
  };
  // enabled, muted, volume, secureInput, headphonesPaused, monitoring, outputAvailable
  const Case cases[] = {
      {{false, true, 1.0, true, true, true}, "Paused"},
      {{false, false, 0.0, false, false, false}, "Paused"},
      {{true, true, 0.5, true, true, true}, "Muted"},
      {{true, false, 0.0, true, true, true}, "Muted"},
      {{true, false, 1.0, false, false, true, false}, "Sound output unavailable"},
      {{true, false, 0.01, true, true, true}, "Paused during password entry"},
      {{true, false, 1.0, false, true, true}, "Paused on headphones"},
      {{true, false, 1.0, false, false, true}, "Ready in every app"},
      {{true, false, 1.0, false, false, false}, "Input access needed"},
  };
  for (const Case& c : cases) EXPECT_EQ(sidebarStatusText(soundStatus(c.inputs)), c.text);
}

TEST(SettingsRules, TabsAreComparedExactly) {
  struct Case {
    std::string_view tab;
    SettingsPage page;
    std::string_view subtitle;
    std::string_view symbol;
  };
  constexpr std::string_view kGeneral = "Make Plinkhaven feel at home on your computer.";
  const Case cases[] = {
      {"Playground", SettingsPage::Playground, "Find your sound. Make it yours.", "waveform.path"},
      {"General", SettingsPage::General, kGeneral, "gearshape"},
      {"Sound", SettingsPage::Sound, "Fine-tune how every click and keystroke feels.", "speaker.wave.2"},
      {"Visualizer", SettingsPage::Visualizer, "Give your keystrokes a little presence.", "keyboard"},
      {"Extras", SettingsPage::Extras, "A few playful ways to mix things up.", "sparkles"},
      {"About", SettingsPage::About, "A little more joy in every keystroke.", "info.circle"},
      {"", SettingsPage::About, kGeneral, "xmark"},
      {"general", SettingsPage::About, kGeneral, "xmark"},
      {"xyz", SettingsPage::About, kGeneral, "xmark"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settingsPage(c.tab), c.page) << c.tab;
    EXPECT_EQ(pageSubtitle(c.tab), c.subtitle) << c.tab;
    EXPECT_EQ(categorySymbol(c.tab), c.symbol) << c.tab;
  }
}

TEST(SettingsRules, VersionAndBuildFromTheInformationFile) {
  struct Case {
    nlohmann::json info;
    std::string_view version;
    std::string_view build;
  };
  const Case cases[] = {
      {{{"PlinkhavenVersion", "1.2.3"}, {"PlinkhavenBuild", "42a"}}, "1.2.3", "42a"},
      {{{"PlinkhavenVersion", 7}, {"PlinkhavenBuild", 42}}, "0.1.0", "42"},
      {nlohmann::json::object(), "0.1.0", "\u2014"},
      {{{"PlinkhavenBuild", -1}}, "0.1.0", "\u2014"},
      {{{"PlinkhavenBuild", 4.5}}, "0.1.0", "\u2014"},
      {{{"PlinkhavenBuild", nullptr}}, "0.1.0", "\u2014"},
      {nlohmann::json::array({1, 2}), "0.1.0", "\u2014"},
      {"PlinkhavenBuild", "0.1.0", "\u2014"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(versionText(c.info), c.version) << c.info.dump();
    EXPECT_EQ(buildText(c.info), c.build) << c.info.dump();
  }
}

TEST(SettingsRules, AboutInputValue) {
  // permission, monitoring, secureInput
  EXPECT_EQ(aboutInputValue({true, true, true}, 12), "12 events this session");
  EXPECT_EQ(aboutInputValue({true, true, false}, 0), "0 events this session");
  EXPECT_EQ(aboutInputValue({false, false, true}, 12), "Not granted");
  EXPECT_EQ(aboutInputValue({true, false, true}, 12), "Paused \u00B7 password entry");
  EXPECT_EQ(aboutInputValue({true, false, false}, 12), "Unavailable \u00B7 retry");
}

TEST(SettingsRules, UpdateSublineByChannel) {
  EXPECT_EQ(updateSubline("beta"), "Private beta \u00B7 all future updates included");
  for (std::string_view channel : {"stable", "unavailable", "Beta", ""})
    EXPECT_EQ(updateSubline(channel), "All future updates included") << channel;
}

TEST(SettingsRules, ChoiceLabelFallsBackToTheId) {
  struct Option {
    std::string id;
    std::string label;
  };
  const std::vector<Option> options{{"a", "First"}, {"b", "Second"}, {"a", "Later"}};
  EXPECT_EQ(choiceLabel(options, "a"), "First");
  EXPECT_EQ(choiceLabel(options, "b"), "Second");
  EXPECT_EQ(choiceLabel(options, "zz"), "zz");
  EXPECT_EQ(choiceLabel(std::vector<Option>{}, ""), "");
}

TEST(SettingsRules, LicensePathIsARegularFile) {
  const TempDir share;
  EXPECT_EQ(licensePath(share.path()), std::nullopt);
  const std::filesystem::path file = share.path() / "Plinkhaven Updater-LICENSE.txt";
  std::filesystem::create_directory(file);
  EXPECT_EQ(licensePath(share.path()), std::nullopt);
  std::filesystem::remove(file);
  std::ofstream(file) << "licence";
  EXPECT_EQ(licensePath(share.path()), file);
  EXPECT_EQ(licensePath(share.path() / "missing"), std::nullopt);
}

}  // namespace
}  // namespace plinkhaven::ui
