// Runs the built program's headless modes as a user would: no display, no session bus and no sound
// server unless a test starts its own; checks the form every report shares.
#pragma once

#include "ProgramRun.hpp"
#include "TestPaths.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace plinkhaven {

namespace fs = std::filesystem;
using nlohmann::json;

inline const fs::path kProgram = testPath(PLINKHAVEN_PROGRAM);
inline const fs::path kLibrary = kProgram.parent_path().parent_path() / "share" / "plinkhaven" / "Original";

class HeadlessModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(kLibrary / "Sounds")) GTEST_SKIP() << "the generated sound library is not built";
    folder_ = fs::temp_directory_path() / ("plinkhaven-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "runtime");
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  /// No display, no session bus and no sound server, unless `pulseServer` names one.
  std::vector<std::string> environment(const std::string& pulseServer = {}) const {
    std::map<std::string, std::string> set{{"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
                                           {"HOME", folder_.string()}};
    if (!pulseServer.empty()) set["PULSE_SERVER"] = pulseServer;
    return environmentWith({"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"}, set);
  }

  ProgramResult run(const std::string& option, double timeoutSeconds, const fs::path& program = kProgram,
                    const std::string& pulseServer = {}, const fs::path& cwd = ".") {
    ProgramRun child({
        .argv = {program.string(), option},
        .environment = environment(pulseServer),
        .workingDirectory = cwd,
        .captureDirectory = folder_,
    });
    EXPECT_TRUE(child.started());
    return child.wait(timeoutSeconds);
  }

  /// Checks the report's form and returns it parsed.
  static json report(const ProgramResult& result) {
    EXPECT_EQ(result.err, "") << "nothing goes to standard error";
    EXPECT_FALSE(result.out.empty());
    if (result.out.empty()) return json();
    EXPECT_EQ(result.out.back(), '}') << "no trailing newline";
    const json parsed = json::parse(result.out, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << result.out;
    EXPECT_EQ(parsed.dump(2), result.out) << "pretty-printed with sorted keys";
    return parsed;
  }

  static constexpr const char* kBrokenProfile = "keychron-k2-max-red";

  /// A copy of the program without a library beside it, so it uses `<folder_>/Resources/Original`
  /// when run there: the effects, the mouse sets and one profile, whose recordings are counted into
  /// `recordings`, plus a text file posing as one of its recordings.
  fs::path programWithBrokenLibrary(int64_t& recordings) {
    const fs::path program = folder_ / "bin" / "plinkhaven";
    fs::create_directories(program.parent_path());
    fs::copy_file(kProgram, program);
    const fs::path copy = folder_ / "Resources" / "Original";
    const fs::path profile = copy / "Sounds" / kBrokenProfile;
    fs::create_directories(copy / "Sounds");
    fs::copy(kLibrary / "Sounds" / kBrokenProfile, profile);
    fs::copy(kLibrary, copy, fs::copy_options::skip_existing);
    fs::copy(kLibrary / "Sounds", copy / "Sounds", fs::copy_options::skip_existing);
    recordings = std::count_if(fs::directory_iterator(profile), fs::directory_iterator(),
                               [](const auto& e) { return e.path().extension() == ".wav"; });
    std::ofstream(profile / "alpha_down_99.wav") << "not a recording";
    return program;
  }

  fs::path folder_;
};

}  // namespace plinkhaven
