// The mouse-click presets offered in the effect lists: id and title. Settings validation, the sound
// catalog and the effect options all read this one list.
#pragma once

#include <array>
#include <string_view>

namespace plinkhaven {

namespace MousePreset {

struct Option {
  std::string_view id;
  std::string_view title;
};

inline constexpr std::array<Option, 4> options{{
    {"clicky", "Zozuruv \u00B7 Clicky"},
    {"default", "Rezevi \u00B7 Hard"},
    {"crisp", "Ziziv \u00B7 Crisp"},
    {"soft", "Viriz \u00B7 Thocky"},
}};

}  // namespace MousePreset

}  // namespace plinkhaven
