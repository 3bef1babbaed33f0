#include "updates/UpdateSchedule.hpp"

namespace plinkhaven {

bool checkDue(bool automaticChecks, std::optional<WallTime> lastCheck, WallTime now) {
  if (!automaticChecks) return false;
  if (!lastCheck || *lastCheck > now) return true;
  return now - *lastCheck >= kAutomaticCheckInterval;
}

}  // namespace plinkhaven
