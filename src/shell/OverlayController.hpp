// The overlay controller as the shell drives it: settings re-applied, activity reset, key events,
// and the fixture snapshot. No panel exists yet, so every panel reads as absent. Main thread.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

namespace plinkhaven {

class OverlayController {
 public:
  /// Opens the sound playground (the notch overlay asks for it).
  std::function<void()> openGallery = [] {};

  void update() {}
  void resetActivity() {}
  void event(uint16_t /*code*/, bool /*down*/) {}

  /// The six panel entries of a fixture snapshot.
  nlohmann::json fixtureSnapshot() const;
};

}  // namespace plinkhaven
