#include "HeadlessModesTest.hpp"

namespace plinkhaven {

namespace {

using nlohmann::json;

TEST_F(HeadlessModesTest, AudioSoakPasses) {
  const auto result = run("--audio-soak", 90);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const json soak = report(result);
  EXPECT_EQ(soak["pass"], true);
  EXPECT_EQ(soak["errors"], json::array());
  ASSERT_EQ(soak["snapshots"].size(), 3u);
  EXPECT_EQ(soak["snapshots"][0]["voicePool"], 40);
}

}  // namespace

}  // namespace plinkhaven
