#include "audio/openal/OpenALConfig.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class OpenALConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plinkhaven-alsoft-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    unsetenv("ALSOFT_CONF");
  }
  void TearDown() override {
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(OpenALConfig, WritesThePrivateFileAndPointsTheLibraryAtIt) {
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  writePrivateOpenALConfig();
  const fs::path file = folder_ / "plinkhaven/alsoft.conf";
  ASSERT_NE(std::getenv("ALSOFT_CONF"), nullptr);
  EXPECT_EQ(fs::path(std::getenv("ALSOFT_CONF")), file);
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(), "[general]\noutput-limiter = false\ndrivers = null\n");
  EXPECT_EQ(fs::status(folder_ / "plinkhaven").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(OpenALConfig, NeitherARelativeFolderNorAPlantedLinkIsUsed) {
  setenv("XDG_RUNTIME_DIR", "relative/run", 1);
  writePrivateOpenALConfig();
  EXPECT_EQ(std::getenv("ALSOFT_CONF"), nullptr);

  fs::create_directory(folder_ / "plinkhaven");
  std::ofstream(folder_ / "victim").put('v');
  fs::create_symlink(folder_ / "victim", folder_ / "plinkhaven/alsoft.conf");
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  writePrivateOpenALConfig();
  EXPECT_EQ(std::getenv("ALSOFT_CONF"), nullptr);
  EXPECT_EQ(fs::file_size(folder_ / "victim"), 1u);
}

}  // namespace
