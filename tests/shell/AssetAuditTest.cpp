#include "shell/modes/AssetAudit.hpp"

#include "TempDir.hpp"
#include "settings/SwitchProfile.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AssetAuditTest : public ::testing::Test {
 protected:
  fs::path sounds(const std::string& profile) {
    const auto dir = root_ / "Sounds" / profile;
    fs::create_directories(dir);
    return dir;
  }
  static void writeWav(const fs::path& file) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(480, 0.25f);
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
  }
  static void writeText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  TempDir root_;
};

TEST_F(AssetAuditTest, DecodesEveryRecordingOfEveryProfile) {
  const auto profiles = SwitchProfile::all();
  for (const auto& profile : {profiles.front(), profiles.back()}) {
    const auto dir = sounds(profile.id);
    for (const char* name : {"alpha_down_1.wav", "alpha_down_2.WAV", "alpha_up_1.wav", "space_down_1.wav"}) {
      writeWav(dir / name);
    }
    writeText(dir / "notes.txt", "not a recording");
  }
  writeWav(sounds("not-a-profile") / "alpha_down_1.wav");

  const auto outcome = AssetAudit::run(root_.path());
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.report["profiles"], 22);
  EXPECT_EQ(outcome.report["decodedKeyboardSamples"], 8);
  EXPECT_EQ(outcome.report["failures"], json::array());
  EXPECT_TRUE(outcome.report["seconds"].is_number_float());
  EXPECT_EQ(outcome.report.size(), 4u);
}

TEST_F(AssetAuditTest, ListsEachBrokenRecordingInWalkOrderAndGoesOn) {
  const auto profiles = SwitchProfile::all();
  const std::string first = profiles[0].id;
  const std::string second = profiles[1].id;
  writeWav(sounds(second) / "alpha_down_1.wav");
  writeText(sounds(second) / "alpha_down_99.wav", "this is text, not sound");
  writeWav(sounds(first) / "space_up_1.wav");
  writeText(sounds(first) / "enter_down_1.wav", "");
  writeWav(sounds(first) / "enter_down_2.wav");

  const auto outcome = AssetAudit::run(root_.path());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.report["decodedKeyboardSamples"], 3);
  const auto failures = outcome.report["failures"].get<std::vector<std::string>>();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], first + "/enter_down: The audio file is empty or could not be read.");
  EXPECT_EQ(failures[1].rfind(second + "/alpha_down: ", 0), 0u) << failures[1];
  EXPECT_GT(failures[1].size(), (second + "/alpha_down: ").size()) << "the platform's text follows";
}

TEST_F(AssetAuditTest, ALibraryWithoutRecordingsFails) {
  for (const auto& root : {root_.path(), root_ / "missing"}) {
    const auto outcome = AssetAudit::run(root);
    EXPECT_EQ(outcome.exitCode, 1) << root;
    EXPECT_EQ(outcome.report["decodedKeyboardSamples"], 0);
    EXPECT_EQ(outcome.report["failures"], json::array({"Original: no recordings found"}));
  }
}

}  // namespace

}  // namespace plinkhaven
