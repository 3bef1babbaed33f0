// The application state as the overlay controller reads it, and the desktop's reduced-motion
// answer. Main thread.
#pragma once

#include "shell/overlays/OverlaySeams.hpp"

namespace plinkhaven {

class AppState;

namespace overlays {

class AppStateOverlayHost final : public OverlayHost {
 public:
  explicit AppStateOverlayHost(AppState& state) : state_(state) {}

  const AppSettings& settings() const override;
  std::set<uint16_t> held() const override;
  const TypingActivity& activity() const override;
  void clearRecentKeys() override;
  bool reducedMotion() const override;

 private:
  AppState& state_;
};

}  // namespace overlays

}  // namespace plinkhaven
