// The overlay controller: turns each accepted key transition into showing, moving and later hiding
// the visualizer panel and the bezel, re-applies the settings to them, and answers the fixture
// snapshot. Qt-free over its seams; main thread.
#pragma once

#include "common/OneShotTimer.hpp"
#include "common/Random.hpp"
#include "shell/overlays/OverlaySeams.hpp"
#include "shell/overlays/ShuffleSchedule.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plinkhaven {

struct OverlayParts {
  std::unique_ptr<overlays::OverlayHost> host;
  std::unique_ptr<overlays::PanelFactory> panels;
  std::unique_ptr<overlays::ScreenSource> screens;
  std::unique_ptr<overlays::CursorSource> cursor;
  std::unique_ptr<OneShotTimer> dismiss;
  std::unique_ptr<Random> random;
  std::unique_ptr<overlays::NotchPart> notch;  // none until the notch overlay exists
};

class OverlayController {
 public:
  explicit OverlayController(OverlayParts parts);
  ~OverlayController();
  OverlayController(const OverlayController&) = delete;
  OverlayController& operator=(const OverlayController&) = delete;

  /// Opens the sound playground (the notch overlay asks for it).
  std::function<void()> openGallery = [] {};

  /// Re-applies the current settings: re-places a shown visualizer, or hides both panels when the
  /// visualizer or the sound is off.
  void update();
  /// Hides the visualizer and the bezel at once (the activity was cleared).
  void resetActivity();
  /// One key transition the state accepted; only the direction matters.
  void event(uint16_t code, bool down);

  /// The six panel entries of a fixture snapshot.
  nlohmann::json fixtureSnapshot() const;

 private:
  void present(bool reposition, bool animate);
  void scheduleDismiss();
  void runDismiss(double delay);
  void showBezel();
  void hidePanels();
  bool visualizerOnScreen() const;

  OverlayParts parts_;
  std::unique_ptr<overlays::VisualizerPanel> visualizer_;
  std::unique_ptr<overlays::Panel> bezel_;
  overlays::ShuffleSchedule shuffle_;
  std::optional<std::string> lastPin_;  // the pin seen by the previous update()
};

}  // namespace plinkhaven
