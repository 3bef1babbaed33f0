// The program ended by SIGTERM as a session manager ends it, in every state a desktop can leave it
// in: during start-up, with the sound server frozen or absent, with the X server frozen. Each time
// it ends with status 0 and the settings file holds what the user set.
#include "PrivatePulseServer.hpp"
#include "ProgramSession.hpp"
#include "TestPaths.hpp"
#include "XvfbServer.hpp"
#include "settings/SettingsStore.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace plinkhaven {

namespace {

enum class State { StartingUp, SoundFrozenAtStart, SoundFrozen, SoundAbsent, DisplayFrozen };

struct Row {
  std::string name;
  State state;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

/// Whether the process catches `signal` now (/proc's SigCgt mask).
bool catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
  }
  return false;
}

class core_e2e_shutdown : public ::testing::TestWithParam<Row> {};

TEST_P(core_e2e_shutdown, SigtermEndsWithSuccessAndKeepsTheSettings) {
  const Row& row = GetParam();
  XvfbServer xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
  PrivatePulseServer pulse;
  if (!pulse.ready()) GTEST_SKIP() << pulse.why();

  const auto home =
      std::filesystem::temp_directory_path() / ("plinkhaven-shutdown-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  const SettingsStore store(home / "data" / "ChimeDesk");
  AppSettings chosen;
  chosen.volume = 0.37;
  chosen.onboardingComplete = true;
  store.save(chosen);

  const bool running = row.state == State::SoundFrozen || row.state == State::DisplayFrozen;
  if (row.state == State::SoundFrozenAtStart) pulse.freeze(true);
  std::vector<std::string> env;
  if (row.state == State::SoundAbsent) env.push_back("PULSE_SERVER=unix:" + (home / "no-server").string());
  ProgramSession program(testPath(PLINKHAVEN_BINARY), xvfb, pulse, home, running ? 20 : 0, env);
  ASSERT_GT(program.pid(), 0);
  if (running) {
    ASSERT_TRUE(program.ready()) << "the program never started playing";
  }

  // As early as the program can take the signal, which is well before its start-up has ended.
  const double giveUp = monotonicNow() + 20;
  while (!catches(program.pid(), SIGTERM) && monotonicNow() < giveUp) pauseUntil(monotonicNow() + 0.0005);
  ASSERT_TRUE(catches(program.pid(), SIGTERM));
  switch (row.state) {
    case State::StartingUp:
      break;
    case State::SoundFrozenAtStart:
    case State::SoundAbsent:
      pauseUntil(monotonicNow() + 1.0);  // start-up meets the server's state
      break;
    case State::SoundFrozen:
      pulse.freeze(true);
      pauseUntil(monotonicNow() + 0.3);
      break;
    case State::DisplayFrozen:
      xvfb.signal(SIGSTOP);
      pauseUntil(monotonicNow() + 0.3);
      break;
  }
  // Bounded by the program's own quit deadline of one second; the margin covers a loaded machine.
  const double signalled = monotonicNow();
  EXPECT_TRUE(program.terminate(3.0)) << "SIGTERM did not end the program";
  std::cout << row.name << ": ended " << monotonicNow() - signalled << " s after SIGTERM\n";
  EXPECT_EQ(program.wait(), 0);
  xvfb.signal(SIGCONT);
  pulse.freeze(false);

  AppSettings expected = chosen;
  expected.validate();
  EXPECT_EQ(store.load(), expected);
  std::filesystem::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(States, core_e2e_shutdown,
                         ::testing::Values(Row{"StartingUp", State::StartingUp},
                                           Row{"SoundFrozenAtStart", State::SoundFrozenAtStart},
                                           Row{"SoundFrozen", State::SoundFrozen},
                                           Row{"SoundAbsent", State::SoundAbsent},
                                           Row{"DisplayFrozen", State::DisplayFrozen}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace plinkhaven
