// The chosen output appears only after the program has started, as a Bluetooth headset does after
// login: the program plays on the default meanwhile, keeps the choice, and moves to the device
// once it is there. On PulseAudio, and on PipeWire, where the program plays through PipeWire's own
// stream.
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"
#include "settings/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace plinkhaven {

namespace {

/// The index of sink `name`, or empty.
std::string sinkIndex(const PrivatePulseServer& pulse, const std::string& name) {
  std::string listing;
  if (!pulse.pactl({"list", "short", "sinks"}, &listing)) return {};
  std::istringstream lines(listing);
  for (std::string index, sink, rest; lines >> index >> sink && std::getline(lines, rest);) {
    if (sink == name) return index;
  }
  return {};
}

/// The sinks that playback streams play on now, as indexes.
std::vector<std::string> streamSinks(const PrivatePulseServer& pulse) {
  std::string listing;
  std::vector<std::string> sinks;
  if (!pulse.pactl({"list", "short", "sink-inputs"}, &listing)) return sinks;
  std::istringstream lines(listing);
  for (std::string index, sink, rest; lines >> index >> sink && std::getline(lines, rest);)
    sinks.push_back(sink);
  return sinks;
}

/// Waits up to `seconds` for the playback streams to play on exactly `sink`; the graph may be
/// rebuilt once at start when the first device listing arrives, which drops the stream briefly.
std::vector<std::string> awaitStreamSinks(const PrivatePulseServer& pulse, const std::string& sink,
                                          double seconds) {
  const double giveUp = monotonicNow() + seconds;
  std::vector<std::string> sinks = streamSinks(pulse);
  while (sinks != std::vector<std::string>{sink} && monotonicNow() < giveUp) {
    pauseUntil(monotonicNow() + 0.05);
    sinks = streamSinks(pulse);
  }
  return sinks;
}

class core_e2e_late_output : public ::testing::TestWithParam<ServerKind> {};

TEST_P(core_e2e_late_output, TheChoiceIsKeptAndTheOutputMovesWhenTheDeviceAppears) {
  XvfbServer xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  PrivatePulseServer pulse({}, GetParam());
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();

  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-late-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  const SettingsStore store(home / "data" / "ChimeDesk");
  AppSettings chosen;
  chosen.onboardingComplete = true;
  chosen.outputUID = "latesink";
  store.save(chosen);

  const double start = monotonicNow();
  ProgramSession program(testPath(PLINKHAVEN_BINARY), xvfb, pulse, home);
  ASSERT_TRUE(program.ready()) << "the program never started playing";
  const std::string fallback = sinkIndex(pulse, "keysink");
  EXPECT_EQ(awaitStreamSinks(pulse, fallback, 5), std::vector<std::string>{fallback})
      << "the default plays meanwhile";

  // Several device refreshes pass without the device before it appears.
  pauseUntil(start + 3.0);
  ASSERT_EQ(store.load().outputUID, "latesink") << "the absent choice was forgotten";
  ASSERT_TRUE(pulse.pactl({"load-module", "module-null-sink", "sink_name=latesink"}));
  const std::string late = sinkIndex(pulse, "latesink");
  ASSERT_FALSE(late.empty());
  EXPECT_EQ(awaitStreamSinks(pulse, late, 10), std::vector<std::string>{late})
      << "the output never moved to the chosen device";

  EXPECT_TRUE(program.terminate(3.0));
  EXPECT_EQ(program.wait(), 0);
  EXPECT_EQ(store.load().outputUID, "latesink");
  std::filesystem::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Servers, core_e2e_late_output,
                         ::testing::Values(ServerKind::PulseAudio, ServerKind::PipeWire),
                         [](const ::testing::TestParamInfo<ServerKind>& info) {
                           return info.param == ServerKind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

}  // namespace

}  // namespace plinkhaven
