#include "HeadlessModesTest.hpp"
#include "PrivatePulseServer.hpp"

#include <cmath>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

TEST_F(HeadlessModesTest, AssetAuditDecodesTheWholeLibrary) {
  const auto result = run("--asset-audit", 60);
  EXPECT_EQ(result.exitCode, 0);
  const json audit = report(result);
  EXPECT_EQ(audit["profiles"], 22);
  EXPECT_EQ(audit["decodedKeyboardSamples"], 2182);
  EXPECT_EQ(audit["failures"], json::array());
}

TEST_F(HeadlessModesTest, AssetAuditListsABrokenRecordingOfTheLibraryInTheWorkingDirectory) {
  int64_t recordings = 0;
  const fs::path program = programWithBrokenLibrary(recordings);
  const auto result = run("--asset-audit", 60, program, {}, folder_);
  EXPECT_EQ(result.exitCode, 1);
  const json audit = report(result);
  ASSERT_EQ(audit["failures"].size(), 1u) << result.out;
  EXPECT_EQ(audit["failures"][0].get<std::string>().rfind(std::string(kBrokenProfile) + "/alpha_down: ", 0),
            0u);
  EXPECT_EQ(audit["decodedKeyboardSamples"], recordings);
}

TEST_F(HeadlessModesTest, AClosedStandardOutputLeavesTheVerdictAsExitCode) {
  ProgramRun child({
      .argv = {kProgram.string(), "--asset-audit"},
      .environment = environment(),
      .captureDirectory = folder_,
      .closedStdout = true,
  });
  EXPECT_EQ(child.wait(60).exitCode, 0);
}

TEST_F(HeadlessModesTest, AudioSmokePassesWithoutASoundServer) {
  const auto result = run("--audio-smoke", 30);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const json smoke = report(result);
  EXPECT_EQ(smoke.size(), 19u);
  EXPECT_EQ(smoke["pass"], true);
  EXPECT_EQ(smoke["errors"], json::array());
  EXPECT_GE(smoke["scheduledVoices"].get<int64_t>(), 13);
  EXPECT_GT(smoke["peak"].get<double>(), 0.0);
}

TEST_F(HeadlessModesTest, AudioSmokeReportsTheBrokenRecordingAndFails) {
  int64_t recordings = 0;
  const fs::path program = programWithBrokenLibrary(recordings);
  const auto result = run("--audio-smoke", 30, program, {}, folder_);
  EXPECT_EQ(result.exitCode, 1);
  const json smoke = report(result);
  EXPECT_EQ(smoke["pass"], false);
  ASSERT_FALSE(smoke["errors"].empty());
  EXPECT_NE(smoke["errors"][0].get<std::string>().find("alpha_down_99.wav"), std::string::npos)
      << smoke["errors"];
}

// The loopback device needs no backend of the sound library's own: probing one would wait forever
// on a server that accepts connections but never answers.
TEST_F(HeadlessModesTest, AudioSmokeFinishesWhileTheSoundServerIsFrozen) {
  PrivatePulseServer server;
  if (!server.ready()) GTEST_SKIP() << server.why();
  server.freeze(true);
  const auto result = run("--audio-smoke", 20, kProgram, server.address());
  server.freeze(false);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(report(result)["pass"], true);
}

TEST_F(HeadlessModesTest, AudioSmokeIsHeardThroughASoundServer) {
  PrivatePulseServer server;
  if (!server.ready()) GTEST_SKIP() << server.why();
  MonitorRecorder recorder(server);
  ASSERT_TRUE(recorder.ok());

  const auto result = run("--audio-smoke", 30, kProgram, server.address());
  const std::vector<float> recording = recorder.stop();
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(report(result)["pass"], true);
  ASSERT_FALSE(recording.empty()) << "nothing was recorded from the sink's monitor";
  const float loudest = std::abs(*std::max_element(
      recording.begin(), recording.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  EXPECT_GT(loudest, 0.001f) << "the monitor recorded only silence";
}

}  // namespace
