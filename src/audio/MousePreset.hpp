// The mouse-click presets: which files each preset id plays. Constants; any thread.
#pragma once

#include "settings/MousePresetOptions.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace plinkhaven {

namespace MousePreset {

/// "Sounds/mouse_<down|up>_NN.wav" relative to the sound resources folder, or nothing for an id
/// without a preset file ("none", "snappy", "tick", custom sounds).
std::optional<std::string> path(std::string_view id, bool down);

}  // namespace MousePreset

}  // namespace plinkhaven
