#include "updates/UpdaterState.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace plinkhaven {
namespace {

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(UpdaterStateTest, RoundTripsAndFallsBackToOff) {
  TempDir dir;
  EXPECT_EQ(readUpdaterState(dir.path()), UpdaterState{}) << "absent";

  const UpdaterState saved{true, false, WallTime(std::chrono::seconds(1'780'000'000))};
  ASSERT_FALSE(writeUpdaterState(dir.path(), saved));
  EXPECT_EQ(readUpdaterState(dir.path()), saved);

  const std::pair<const char*, UpdaterState> files[] = {
      {R"({"automaticChecks": true, "automaticDownloads": true})", {true, true, std::nullopt}},
      {R"({"automaticChecks": "yes", "automaticDownloads": true})", {}},
      {R"({"automaticChecks": true})", {}},
      {R"({"automaticChecks": true, "automaticDownloads": false, "lastCheck": 1.5})", {}},
      {R"({"automaticChecks": true, "automaticDownloads": false, "lastCheck": "1"})", {}},
      {R"([true, true])", {}},
      {R"({"automaticChecks": tru)", {}},
  };
  for (const auto& [text, expected] : files) {
    writeText(dir / "updater.json", text);
    EXPECT_EQ(readUpdaterState(dir.path()), expected) << text;
  }

  std::filesystem::remove(dir / "updater.json");
  std::filesystem::create_directory(dir / "updater.json");
  EXPECT_EQ(readUpdaterState(dir.path()), UpdaterState{}) << "unreadable: a folder";
}

}  // namespace
}  // namespace plinkhaven
