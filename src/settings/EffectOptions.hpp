// The effects a menu offers for the mouse click ("mouse") and the Return key ("enter"): built-in
// ones in a fixed order with their labels, then the user's imported sounds of that category. The
// built-in lists are also what settings validation accepts. Pure; any thread.
#pragma once

#include "settings/AppSettings.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plinkhaven {

struct EffectOption {
  std::string id;
  std::string label;
  bool operator==(const EffectOption&) const = default;
};

/// The Return effects, in menu order; "faahh-enter" is offered only while showFaah is on.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEnterEffects{{
    {"none", "None"},
    {"typewriter-enter", "Stamp Press \u00B7 Punch"},
    {"faahh-enter", "Faah"},
    {"toaster-ding", "Toaster Ding \u00B7 Ding"},
    {"typewriter-ding", "Typewriter Slide \u00B7 Ding R\u2192L"},
}};

/// Mouse effects accepted besides the presets; only "none" is offered.
inline constexpr std::array<std::string_view, 4> kOtherMouseEffects{"none", "classic", "snappy", "tick"};

/// Built-in options of `category` ("mouse", anything else lists the Return effects), then every
/// custom sound of exactly that category as (UUID text, name), in stored order.
std::vector<EffectOption> effectOptions(std::string_view category, const AppSettings& settings);

}  // namespace plinkhaven
