#include "shell/OverlayController.hpp"

namespace plinkhaven {

nlohmann::json OverlayController::fixtureSnapshot() const {
  return {{"visible", false},      {"frame", "none"},       {"ignoresMouseEvents", true},
          {"canBecomeKey", false}, {"bezelVisible", false}, {"notchVisible", false}};
}

}  // namespace plinkhaven
