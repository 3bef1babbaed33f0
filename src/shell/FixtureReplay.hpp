// The fixture replay's schedule: six key presses 0.12 s apart, each released 2.5 s after it ran,
// and snapshots at 1, 4 and 9 s. Runs on the main-thread executor; owns no state of its own, so a
// second replay overlaps the first. Main thread.
#pragma once

#include "common/Executor.hpp"
#include "settings/KeyCode.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace plinkhaven {

struct FixtureReplaySteps {
  /// A key event as typed: code, down, modifier flags (never repeated).
  std::function<void(uint16_t code, bool down, uint64_t flags)> key;
  /// A snapshot at that many seconds.
  std::function<void(int seconds)> snapshot;
};

/// The replayed keys: A, S, space, Command (with the Command flag), K, Return.
inline constexpr std::array<uint16_t, 6> kFixtureReplayKeys{
    KeyCode::kA, 1, KeyCode::kSpace, KeyCode::kLeftCommand, KeyCode::kK, KeyCode::kReturn};

/// Schedules every step on `main`; steps run only while `alive` still exists (the delegate).
void scheduleFixtureReplay(Executor& main, std::weak_ptr<const FixtureReplaySteps> alive);

}  // namespace plinkhaven
