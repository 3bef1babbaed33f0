#include "TestPaths.hpp"
#include "shell/modes/AssetAudit.hpp"

#include <gtest/gtest.h>

namespace plinkhaven {
namespace {

// Every key recording the build generated decodes in the program's own asset audit.
TEST(GeneratedLibrary, PassesTheAssetAudit) {
  const AssetAudit::Outcome outcome = AssetAudit::run(testPath(PLINKHAVEN_SOUND_DIR));
  EXPECT_EQ(outcome.exitCode, 0) << outcome.report.dump(2);
  EXPECT_EQ(outcome.report.at("decodedKeyboardSamples"), 2182);
  EXPECT_TRUE(outcome.report.at("failures").empty());
}

}  // namespace
}  // namespace plinkhaven
