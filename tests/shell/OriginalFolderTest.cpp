#include "shell/modes/OriginalFolder.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

namespace fs = std::filesystem;

TEST(ResolveOriginal, PrefersTheFolderBesideTheProgramElseTheWorkingDirectory) {
  struct Case {
    const char* exeDir;
    const char* cwd;
    std::set<std::string> existing;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"/usr/bin", "/home/u", {"/usr/share/plinkhaven/Original"}, "/usr/share/plinkhaven/Original"},
      {"/w/build/bin/", "/w", {"/w/build/share/plinkhaven/Original"}, "/w/build/share/plinkhaven/Original"},
      {"/opt/x/bin", "/home/u/", {}, "/home/u/Resources/Original"},
      {"/opt/x/bin", "/home/u/./a/..", {"/home/u/Resources/Original"}, "/home/u/Resources/Original"},
      {"", "/tmp", {"/share/plinkhaven/Original"}, "/tmp/Resources/Original"},
  };
  for (const auto& c : cases) {
    const auto exists = [&](const fs::path& p) { return c.existing.count(p.string()) > 0; };
    EXPECT_EQ(resolveOriginal(c.exeDir, c.cwd, exists), fs::path(c.expected)) << c.exeDir << " | " << c.cwd;
  }
}

}  // namespace

}  // namespace plinkhaven
