// A hand-edited settings file with 3,000 custom sounds costs at most 50 MiB of resident memory on
// any page, and what a page took is given back once it is left: each step of the windows on that
// list against the same steps, in the same run, on an empty one.
#include "ChildProcess.hpp"
#include "TempDir.hpp"
#include "TestPaths.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace plinkhaven {
namespace {

constexpr double kMostExtraMiB = 50;

/// The resident MiB after each step of the windows on `count` custom sounds.
std::map<std::string, double> stepsOn(int count, const std::filesystem::path& scratch) {
  const auto out = scratch / ("steps-" + std::to_string(count) + ".txt");
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ChildProcess helper({testPath(PLINKHAVEN_LIST_MEMORY), std::to_string(count)}, {}, fd);
  const int status = helper.wait();
  ::close(fd);
  EXPECT_EQ(status, 0) << "the windows on " << count << " custom sounds";
  std::map<std::string, double> steps;
  std::ifstream in(out);
  std::string step;
  for (double mib = 0; in >> step >> mib;) steps[step] = mib;
  return steps;
}

TEST(ListMemory, ThousandsOfCustomSoundsCostLittleOnAnyPageAndAreGivenBackWhenItIsLeft) {
  TempDir scratch;
  const auto empty = stepsOn(0, scratch.path());
  const auto full = stepsOn(3000, scratch.path());
  ASSERT_EQ(empty.size(), 5u);
  ASSERT_EQ(full.size(), empty.size());
  for (const auto& [step, baseline] : empty) {
    EXPECT_LE(full.at(step) - baseline, kMostExtraMiB)
        << step << ": " << full.at(step) << " MiB against " << baseline << " MiB without the list";
  }
}

}  // namespace
}  // namespace plinkhaven
