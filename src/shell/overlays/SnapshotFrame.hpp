// The fixture snapshot's "frame" text: "{{x, y}, {w, h}}", each number in its shortest exact
// form without locale ("428", "371.9626168224299"). Pure; any thread.
#pragma once

#include "shell/overlays/Placement.hpp"

#include <string>

namespace plinkhaven::overlays {

std::string snapshotFrame(const RectD& rect);

}  // namespace plinkhaven::overlays
