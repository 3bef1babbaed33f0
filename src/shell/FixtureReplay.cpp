#include "shell/FixtureReplay.hpp"

namespace plinkhaven {

namespace {

constexpr double kPressGapSeconds = 0.12;
constexpr double kHoldSeconds = 2.5;
constexpr std::array<int, 3> kSnapshotSeconds{1, 4, 9};

}  // namespace

void scheduleFixtureReplay(Executor& main, std::weak_ptr<const FixtureReplaySteps> alive) {
  for (const int seconds : kSnapshotSeconds) {
    main.postAfter(seconds, [alive, seconds] {
      if (const auto steps = alive.lock()) steps->snapshot(seconds);
    });
  }
  for (std::size_t i = 0; i < kFixtureReplayKeys.size(); ++i) {
    const uint16_t code = kFixtureReplayKeys[i];
    main.postAfter(static_cast<double>(i) * kPressGapSeconds, [&main, alive, code] {
      const auto steps = alive.lock();
      if (!steps) return;
      steps->key(code, true, code == KeyCode::kLeftCommand ? bits(ModifierFlag::Command) : 0);
      // The release is due 2.5 s after the press actually ran.
      main.postAfter(kHoldSeconds, [alive, code] {
        if (const auto later = alive.lock()) later->key(code, false, 0);
      });
    });
  }
}

}  // namespace plinkhaven
