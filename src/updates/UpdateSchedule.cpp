#include "updates/UpdateSchedule.hpp"

namespace plinkhaven {

bool checkDue(bool automaticChecks, std::optional<WallTime> lastCheck, WallTime now) {
  if (!automaticChecks) return false;
  if (!lastCheck || *lastCheck > now) return true;
  // Not `now - *lastCheck`: from a last check centuries back that difference overflows.
  return *lastCheck <= now - kAutomaticCheckInterval;
}

}  // namespace plinkhaven
