// Sets the Qt Quick backend chooseQuickBackend() picks for this machine; main thread, before the
// first Qt Quick window exists.
#pragma once

#include "shell/QuickBackend.hpp"

namespace plinkhaven {

/// The choice made, with its reason for the log.
QuickBackendChoice applyQuickBackend();

}  // namespace plinkhaven
