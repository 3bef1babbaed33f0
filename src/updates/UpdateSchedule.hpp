// When the automatic check is due. Pure; any thread.
#pragma once

#include <chrono>
#include <optional>

namespace plinkhaven {

using WallTime = std::chrono::system_clock::time_point;

/// Time between automatic checks, on the wall clock: a monotonic clock stands still in suspend.
inline constexpr std::chrono::hours kAutomaticCheckInterval{24};

/// Due when automatic checks are on and there was no check yet, the last one is at least a day
/// old, or it lies in the future (the clock was set back).
bool checkDue(bool automaticChecks, std::optional<WallTime> lastCheck, WallTime now);

}  // namespace plinkhaven
