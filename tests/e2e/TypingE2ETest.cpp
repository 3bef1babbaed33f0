// The program as a user starts it, typed at through a private X server and heard through a private
// sound server (PulseAudio, or PipeWire) whose null sink's monitor is recorded: each key gives one onset,
// none while the output is paused for headphones.
#include "OnsetFinder.hpp"
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"
#include "settings/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plinkhaven {

namespace {

constexpr double kKeyGapSeconds = 0.350;
// Far longer than any latency the bench measures: only a key lost and heard much later, or a sound
// doubled, falls outside. A loaded machine delays a key by a tenth of a second now and then.
constexpr double kHeardWithinSeconds = 1.0;
const std::vector<std::string> kLetters{"a", "s", "d", "f", "j", "k", "l", "g"};

struct Row {
  std::string name;
  std::string sinkProperties;
  AppSettings settings;
  bool sounds;
  ServerKind server = ServerKind::PulseAudio;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class core_e2e_typing : public ::testing::TestWithParam<Row> {};

TEST_P(core_e2e_typing, OneOnsetPerTypedKey) {
  const Row& row = GetParam();
  const std::filesystem::path library =
      std::filesystem::path(testPath(PLINKHAVEN_BINARY)).parent_path().parent_path() /
      "share/plinkhaven/Original/Sounds";
  if (!std::filesystem::is_directory(library)) GTEST_SKIP() << "the sound library was not generated";
  XvfbServer xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  PrivatePulseServer pulse(row.sinkProperties, row.server);
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();

  const auto home = std::filesystem::temp_directory_path() / ("plinkhaven-e2e-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  SettingsStore(home / "data" / "ChimeDesk").save(row.settings);

  ProgramSession program(testPath(PLINKHAVEN_BINARY), xvfb, pulse, home);
  ASSERT_TRUE(program.ready()) << "the program never started playing";

  MonitorRecorder recorder(pulse);
  ASSERT_TRUE(recorder.ok());
  // Input capture starts before the engine's first graph; a short settle covers the X server's
  // event selection taking effect.
  const double start = monotonicNow() + 0.3;
  std::vector<double> typed;
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    pauseUntil(start + kKeyGapSeconds * static_cast<double>(i));
    typed.push_back(monotonicNow());
    ASSERT_TRUE(xvfb.xdotool({"keydown", kLetters[i], "keyup", kLetters[i]}));
  }
  pauseUntil(typed.back() + kHeardWithinSeconds);
  const std::vector<float> recording = recorder.stop();

  EXPECT_TRUE(program.terminate(2.0)) << "SIGTERM ends the program within 2 s";
  EXPECT_EQ(program.wait(), 0);
  std::filesystem::remove_all(home);

  const std::vector<std::size_t> onsets = findOnsets(recording);
  if (!row.sounds) {
    EXPECT_TRUE(onsets.empty()) << onsets.size() << " onsets while paused for headphones";
    return;
  }
  std::string heardAfterFirstKey;
  for (const std::size_t onset : onsets)
    heardAfterFirstKey += " " + std::to_string(recorder.arrival(onset * 2) - typed.front());
  ASSERT_EQ(onsets.size(), kLetters.size()) << "heard at (s after the first key):" << heardAfterFirstKey
                                            << ", keys " << kKeyGapSeconds << " s apart";
  // The i-th sound comes after the i-th key: a doubled sound would be heard before the key that
  // takes its place in the count was typed.
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    const double heard = recorder.arrival(onsets[i] * 2);
    EXPECT_GE(heard, typed[i]) << "sound " << i << " before its key";
    EXPECT_LT(heard, typed[i] + kHeardWithinSeconds) << "sound " << i << " long after its key";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, core_e2e_typing,
    ::testing::Values(Row{"Speakers", "", AppSettings{}, true},
                      Row{"SpeakersOnPipeWire", "", AppSettings{}, true, ServerKind::PipeWire},
                      Row{"PausedForHeadphones", "sink_properties=device.form_factor=headphone",
                          AppSettings{.pauseOnHeadphones = true}, false}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace

}  // namespace plinkhaven
