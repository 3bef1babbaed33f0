#include "shell/modes/HeadlessOutput.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace plinkhaven {

namespace {

using nlohmann::json;

std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  return out;
}

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0); }
  ~Pipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  int fds[2]{-1, -1};
};

TEST(HeadlessOutput, WritesSortedPrettyJsonWithoutTrailingNewline) {
  const json report = {{"pass", true}, {"errors", json::array()}, {"b", {{"z", 1}, {"a", 0.5}}}};
  const auto text = HeadlessOutput::serialize(report);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "{\n"
            "  \"b\": {\n"
            "    \"a\": 0.5,\n"
            "    \"z\": 1\n"
            "  },\n"
            "  \"errors\": [],\n"
            "  \"pass\": true\n"
            "}");
}

TEST(HeadlessOutput, RefusesNumbersJsonCannotHoldAnywhereInTheReport) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<json> refused{
      {{"peak", nan}},
      {{"snapshots", {{{"renderedEnergy", inf}}}}},
      {{"a", {1, 2, -inf}}},
  };
  for (const auto& report : refused) {
    EXPECT_FALSE(HeadlessOutput::serialize(report)) << report.dump();
  }
  EXPECT_TRUE(HeadlessOutput::serialize({{"peak", std::numeric_limits<double>::max()}}));
}

TEST(HeadlessOutput, ReplacesInvalidUtf8InsteadOfFailing) {
  const auto text = HeadlessOutput::serialize({{"errors", {"Could not decode: a\xff.wav"}}});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("a\xEF\xBF\xBD.wav"), std::string::npos) << *text;
}

TEST(HeadlessOutput, WriteReportWritesTheWholeReportOrNothing) {
  Pipe pipe;
  HeadlessOutput::writeReport(pipe.fds[1], {{"peak", std::nan("")}});
  EXPECT_EQ(drain(pipe.fds[0]), "");

  const json report = {{"failures", std::vector<std::string>(300, std::string(100, 'x'))}};
  HeadlessOutput::writeReport(pipe.fds[1], report);
  EXPECT_EQ(json::parse(drain(pipe.fds[0])), report);
}

}  // namespace

}  // namespace plinkhaven
