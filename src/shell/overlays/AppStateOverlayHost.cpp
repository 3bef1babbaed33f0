#include "shell/overlays/AppStateOverlayHost.hpp"

#include "app/AppState.hpp"
#include "ui/common/MotionPreference.hpp"

namespace plinkhaven::overlays {

const AppSettings& AppStateOverlayHost::settings() const { return state_.settings(); }

std::set<uint16_t> AppStateOverlayHost::held() const { return state_.held(); }

const TypingActivity& AppStateOverlayHost::activity() const { return state_.activity(); }

void AppStateOverlayHost::clearRecentKeys() { state_.clearRecentKeys(); }

bool AppStateOverlayHost::reducedMotion() const {
  const MotionPreference* motion = MotionPreference::instance();
  return motion != nullptr && motion->reduced();
}

}  // namespace plinkhaven::overlays
