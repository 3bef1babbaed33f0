#include "HeadlessModesTest.hpp"

namespace plinkhaven {

namespace {

// Answered before anything starts: no display, bus or sound server is needed, and nothing is written
// into the home folder.
TEST_F(HeadlessModesTest, HelpVersionAndAMistakeAnswerAndExit) {
  struct Case {
    std::string option;
    int exitCode;
    std::string outStart;
    std::string err;
  };
  const std::vector<Case> cases{
      {"--help", 0, "Usage: plinkhaven [OPTION]\n", ""},
      {"--version", 0, "plinkhaven " PLINKHAVEN_VERSION "\n", ""},
      {"--sound-smoke", 2, "", "plinkhaven: unknown option '--sound-smoke' (see 'plinkhaven --help')\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = run(c.option, 10);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.option;
    EXPECT_TRUE(result.out.starts_with(c.outStart)) << c.option << ": " << result.out;
    if (c.outStart.empty()) {
      EXPECT_EQ(result.out, "") << c.option;
    }
    EXPECT_EQ(result.err, c.err) << c.option;
  }
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "stdout" && name != "stderr")
      written.push_back(entry.path().string());
  }
  EXPECT_EQ(written, std::vector<std::string>{});
}

}  // namespace

}  // namespace plinkhaven
