#include "shell/ProcessEntry.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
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

struct AnswerCase {
  std::vector<const char*> argv;
  std::optional<int> exitCode;  ///< nothing: the program runs
  std::string firstLine;
};

TEST(AnswerCommandLine, HelpVersionAndMistakesAnswerBeforeAnythingRuns) {
  const std::vector<AnswerCase> cases{
      {{"plinkhaven"}, std::nullopt, ""},
      {{"plinkhaven", "--login-item"}, std::nullopt, ""},
      {{"plinkhaven", "--asset-audit"}, std::nullopt, ""},
      {{"plinkhaven", "-platform", "offscreen", "--audio-smoke"}, std::nullopt, ""},
      {{"plinkhaven", "--platform", "xcb", "-reverse", "-style=Fusion", "-qmljsdebugger=port:1"},
       std::nullopt,
       ""},
      {{"plinkhaven", "-session", "10abc"}, std::nullopt, ""},
      {{"plinkhaven", "--help"}, 0, "Usage: plinkhaven [OPTION]"},
      {{"plinkhaven", "--login-item", "-h"}, 0, "Usage: plinkhaven [OPTION]"},
      {{"plinkhaven", "--version"}, 0, "plinkhaven " PLINKHAVEN_VERSION},
      {{"plinkhaven", "--version", "--help"}, 0, "plinkhaven " PLINKHAVEN_VERSION},
      {{"plinkhaven", "--halp"}, 2, "plinkhaven: unknown option '--halp' (see 'plinkhaven --help')"},
      {{"plinkhaven", "--asset-audit=1"},
       2,
       "plinkhaven: unknown option '--asset-audit=1' (see 'plinkhaven --help')"},
      {{"plinkhaven", "-x", "--help"}, 2, "plinkhaven: unknown option '-x' (see 'plinkhaven --help')"},
      {{"plinkhaven", "-platform=xcb"},
       2,
       "plinkhaven: unknown option '-platform=xcb' (see 'plinkhaven --help')"},
      {{"plinkhaven", "--"}, 2, "plinkhaven: unknown option '--' (see 'plinkhaven --help')"},
      {{"plinkhaven", "help"}, 2, "plinkhaven: unexpected argument 'help' (see 'plinkhaven --help')"},
      {{"plinkhaven", "-"}, 2, "plinkhaven: unexpected argument '-' (see 'plinkhaven --help')"},
      {{"plinkhaven", "-display"}, 2, "plinkhaven: missing value after '-display' (see 'plinkhaven --help')"},
  };
  for (const auto& c : cases) {
    const auto answer = answerCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
    const std::string line = c.argv.size() > 1 ? c.argv[1] : "(none)";
    ASSERT_EQ(answer.has_value(), c.exitCode.has_value()) << line;
    if (!answer) continue;
    EXPECT_EQ(answer->exitCode, *c.exitCode) << line;
    EXPECT_EQ(answer->toStandardError, *c.exitCode != 0) << line;
    EXPECT_EQ(answer->text.substr(0, answer->text.find('\n')), c.firstLine) << line;
    if (*c.exitCode == 2) {
      EXPECT_EQ(answer->text.find('\n'), answer->text.size() - 1) << "one line: " << line;
    }
  }
}

TEST(AnswerCommandLine, HelpNamesEveryOptionTheProgramTakes) {
  const char* argv[] = {"plinkhaven", "--help"};
  const std::string help = answerCommandLine(2, argv)->text;
  for (const char* option :
       {"--login-item", "--asset-audit", "--audio-smoke", "--audio-soak", "--help", "--version"})
    EXPECT_NE(help.find(std::string(" ") + option + " "), std::string::npos) << option << " in:\n" << help;
  EXPECT_NE(help.find("\n  -h, --help "), std::string::npos);
}

}  // namespace

}  // namespace plinkhaven
