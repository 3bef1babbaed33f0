#include "updates/UpdaterState.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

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

TEST(UpdaterStateTest, ALastCheckTheClockCannotHoldCountsAsNoCheck) {
  TempDir dir;
  // The file was written at `now`; the program reads it a minute later.
  const int64_t now = 1'780'000'000;
  const WallTime clock{std::chrono::seconds(now + 60)};
  struct Case {
    int64_t lastCheck;
    bool kept;
    bool due;
  };
  const Case cases[] = {
      {now - 3600, true, false},
      {now - 25 * 3600, true, true},
      {now + 3600, true, true},
      // Representable, but a day's subtraction from it is not.
      {-9'000'000'000, true, true},
      {9'000'000'000, true, true},
      // Beyond the clock's nanoseconds; converted, the first wraps to a third of a second after `now`.
      {now + 18'446'744'074, false, true},
      {9'300'000'000, false, true},
      {-9'300'000'000, false, true},
      {std::numeric_limits<int64_t>::max(), false, true},
      {std::numeric_limits<int64_t>::min(), false, true},
  };
  for (const auto& c : cases) {
    writeText(dir / "updater.json",
              R"({"automaticChecks": true, "automaticDownloads": false, "lastCheck": )" +
                  std::to_string(c.lastCheck) + "}");
    const UpdaterState state = readUpdaterState(dir.path());
    EXPECT_TRUE(state.automaticChecks) << c.lastCheck;
    EXPECT_EQ(state.lastCheck.has_value(), c.kept) << c.lastCheck;
    EXPECT_EQ(checkDue(state.automaticChecks, state.lastCheck, clock), c.due) << c.lastCheck;
  }
}

}  // namespace
}  // namespace plinkhaven
