#include "ui/common/AppStateStatus.hpp"

#include "app/OutputDevices.hpp"

namespace plinkhaven::ui {

StatusInputs statusInputs(const AppState& state) {
  const AppSettings& s = state.settings();
  return {s.enabled,
          s.muted,
          s.volume,
          state.secureInput(),
          state.devices().headphonesPaused(),
          state.monitoring(),
          state.outputAvailable()};
}

}  // namespace plinkhaven::ui
