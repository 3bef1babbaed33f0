#include "shell/ProcessEntry.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace plinkhaven {

namespace {

struct ModeCase {
  std::vector<const char*> argv;
  std::optional<DiagnosticMode> expected;
};

TEST(ChooseMode, MatchesWholeArgumentsWithSoakBeforeAuditBeforeSmoke) {
  const std::vector<ModeCase> cases{
      {{"plinkhaven"}, std::nullopt},
      {{"plinkhaven", "--asset-audit=1"}, std::nullopt},
      {{"plinkhaven", "--asset-audits"}, std::nullopt},
      {{"plinkhaven", "-audio-smoke"}, std::nullopt},
      {{"--audio-smoke"}, DiagnosticMode::AudioSmoke},
      {{"plinkhaven", "x", "--asset-audit"}, DiagnosticMode::AssetAudit},
      {{"plinkhaven", "--audio-smoke", "--asset-audit", "--audio-soak"}, DiagnosticMode::AudioSoak},
      {{"plinkhaven", "--audio-smoke", "--asset-audit"}, DiagnosticMode::AssetAudit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseMode(static_cast<int>(c.argv.size()), c.argv.data()), c.expected)
        << "first argument: " << c.argv.front() << ", count " << c.argv.size();
  }
}

}  // namespace

}  // namespace plinkhaven
