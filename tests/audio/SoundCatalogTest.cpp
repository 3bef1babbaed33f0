#include "audio/MousePreset.hpp"
#include "audio/SoundCatalog.hpp"
#include "settings/SwitchProfile.hpp"

#include "AudioFixtures.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

const std::string kFallback(SwitchProfile::kFallbackID);

class SoundCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& all = SwitchProfile::all();
    ASSERT_GE(all.size(), 5u);
    // Pick four built-in profiles other than the fallback.
    for (const auto& profile : all) {
      if (profile.id != kFallback && others_.size() < 4) {
        others_.push_back(profile.id);
      }
    }
    make(kFallback, {"alpha_down_1.wav", "alpha_down_2.wav", "alpha_down_10.wav", "alpha_up_1.wav",
                     "Alpha_Down_1.WAV", "x_y_z.wav", "alpha.wav", "enter_down_1.wav", "modifier_down_1.wav",
                     "readme.txt", "space_down_1.flac", ".hidden_down_1.wav"});
    fs::create_directories(root() / "Sounds" / empty());  // exists, holds nothing
    make(shifty(), {"shift_down_1.wav", "modifier_down_1.wav", "alpha_down_1.wav"});
    // Byte order: 'a' (0x61) < 'é' (0xC3 0xA9) < 0xFF, which is no UTF-8 at all.
    make(bytes(), {"alpha_down_\xff.wav", "alpha_down_\xc3\xa9.wav", "alpha_down_a.wav", "alpha_down_B.wav"});
  }

  void make(const std::string& profile, const std::vector<std::string>& names) {
    const fs::path folder = root() / "Sounds" / profile;
    fs::create_directories(folder);
    for (const auto& name : names) {
      fixtures::writeText(folder / name, "");
    }
  }

  fs::path root() const { return dir_.path() / "Original"; }
  const std::string& empty() const { return others_[0]; }
  const std::string& shifty() const { return others_[1]; }
  const std::string& bytes() const { return others_[2]; }
  const std::string& missing() const { return others_[3]; }

  static std::vector<std::string> names(const std::vector<fs::path>& files) {
    std::vector<std::string> result;
    for (const auto& file : files) {
      result.push_back(file.filename().string());
    }
    return result;
  }

  fixtures::TempDir dir_;
  std::vector<std::string> others_;
};

TEST_F(SoundCatalogTest, ScanGroupsByTheTextBeforeTheLastUnderscore) {
  const SoundCatalog catalog(root());
  EXPECT_EQ(catalog.files().size(), SwitchProfile::all().size());
  std::vector<std::string> groups;
  for (const auto& [group, files] : catalog.files().at(kFallback)) {
    groups.push_back(group);
    EXPECT_FALSE(files.empty()) << group;
  }
  EXPECT_EQ(groups, (std::vector<std::string>{".hidden_down", "Alpha_Down", "alpha_down", "alpha_up",
                                              "enter_down", "modifier_down", "x_y"}));
  EXPECT_TRUE(catalog.files().at(empty()).empty());
  EXPECT_TRUE(catalog.files().at(missing()).empty());
  EXPECT_EQ(names(catalog.files().at(bytes()).at("alpha_down")),
            (std::vector<std::string>{"alpha_down_B.wav", "alpha_down_a.wav", "alpha_down_\xc3\xa9.wav",
                                      "alpha_down_\xff.wav"}));
  EXPECT_EQ(catalog.files().at(kFallback).at("alpha_down").front(),
            root() / "Sounds" / kFallback / "alpha_down_1.wav");
}

TEST_F(SoundCatalogTest, LookupFallsBackFromCategoryToModifierToAlpha) {
  const SoundCatalog catalog(root());
  struct Case {
    std::string profile;
    uint16_t code;
    bool down;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> alphaDown{"alpha_down_1.wav", "alpha_down_10.wav", "alpha_down_2.wav"};
  const Case cases[] = {
      {kFallback, 0, true, alphaDown},
      {kFallback, 0, false, {"alpha_up_1.wav"}},
      {kFallback, 36, true, {"enter_down_1.wav"}},
      {kFallback, 36, false, {"alpha_up_1.wav"}},
      {kFallback, 49, true, alphaDown},  // space_down is a .flac: not a recording here
      {kFallback, 56, true, {"modifier_down_1.wav"}},
      {kFallback, 56, false, {"alpha_up_1.wav"}},
      {kFallback, 9999, true, alphaDown},
      {"not-a-profile", 0, true, alphaDown},
      {"", 36, true, {"enter_down_1.wav"}},
      {shifty(), 56, true, {"shift_down_1.wav"}},
      {shifty(), 58, true, {"modifier_down_1.wav"}},
      {shifty(), 0, true, {"alpha_down_1.wav"}},
      {shifty(), 0, false, {}},
      {empty(), 0, true, {}},
      {missing(), 0, true, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(catalog.samples(c.profile, c.code, c.down)), c.expected)
        << c.profile << " " << c.code << (c.down ? " down" : " up");
  }
}

TEST_F(SoundCatalogTest, RootSpellingsGiveTheSamePaths) {
  const SoundCatalog plain(root());
  const SoundCatalog slash(root().string() + "/");
  const fs::path before = fs::current_path();
  fs::current_path(root());
  const SoundCatalog dot("./");
  fs::current_path(before);
  EXPECT_EQ(slash.root(), plain.root());
  EXPECT_EQ(dot.root(), plain.root());
  EXPECT_EQ(slash.files(), plain.files());
  EXPECT_EQ(dot.files(), plain.files());
}

TEST_F(SoundCatalogTest, UnreadableFolderYieldsNothing) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads folders whatever their permissions";
  }
  fs::permissions(root() / "Sounds" / kFallback, fs::perms::none);
  const SoundCatalog catalog(root());
  fs::permissions(root() / "Sounds" / kFallback, fs::perms::owner_all);
  EXPECT_TRUE(catalog.files().at(kFallback).empty());
  EXPECT_TRUE(catalog.samples(kFallback, 0, true).empty());
}

TEST(MousePreset, PathsByPresetNumber) {
  const std::tuple<const char*, bool, std::optional<std::string>> cases[] = {
      {"default", true, "Sounds/mouse_down_01.wav"},
      {"classic", false, "Sounds/mouse_up_01.wav"},
      {"soft", true, "Sounds/mouse_down_02.wav"},
      {"crisp", false, "Sounds/mouse_up_03.wav"},
      {"clicky", false, "Sounds/mouse_up_06.wav"},
      {"snappy", true, std::nullopt},
      {"tick", true, std::nullopt},
      {"none", false, std::nullopt},
      {"Clicky", true, std::nullopt},
  };
  for (const auto& [id, down, expected] : cases) {
    EXPECT_EQ(MousePreset::path(id, down), expected) << id;
  }
  // Every offered preset has files.
  for (const auto& option : MousePreset::options) {
    EXPECT_TRUE(MousePreset::path(option.id, true).has_value()) << option.id;
  }
}

}  // namespace

}  // namespace plinkhaven
