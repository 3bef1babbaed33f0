// The sound status of the running program, read from the central state for every place that
// shows it. Main thread.
#pragma once

#include "app/AppState.hpp"
#include "ui/common/SoundStatus.hpp"

namespace plinkhaven::ui {

/// What the status is decided from, as the state has it now.
StatusInputs statusInputs(const AppState& state);

inline SoundStatus soundStatus(const AppState& state) { return soundStatus(statusInputs(state)); }

}  // namespace plinkhaven::ui
