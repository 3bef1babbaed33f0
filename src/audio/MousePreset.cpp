#include "audio/MousePreset.hpp"

#include <array>
#include <cstdio>
#include <utility>

namespace plinkhaven {

namespace MousePreset {

namespace {
// "default" and "classic" play the same recordings.
constexpr std::array<std::pair<std::string_view, int>, 5> kPresetNumbers{{
    {"default", 1},
    {"classic", 1},
    {"crisp", 3},
    {"soft", 2},
    {"clicky", 6},
}};
}  // namespace

std::optional<std::string> path(std::string_view id, bool down) {
  for (const auto& [preset, number] : kPresetNumbers) {
    if (preset == id) {
      char name[40];
      std::snprintf(name, sizeof name, "Sounds/mouse_%s_%02d.wav", down ? "down" : "up", number);
      return std::string(name);
    }
  }
  return std::nullopt;
}

}  // namespace MousePreset

}  // namespace plinkhaven
