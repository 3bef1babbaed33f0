// Every user-visible text that names a macOS-only thing, with the Linux counterpart we show
// instead. All such rewordings live in this one table so a reader sees every change in one place.
#pragma once

#include <array>
#include <string_view>

namespace plinkhaven {

namespace PlatformWording {

struct Entry {
  std::string_view original;
  std::string_view shown;
};

inline constexpr std::array kEntries{
    // Spoken names of two function-row keys.
    Entry{"Spotlight", "Search"},
    Entry{"Mission Control", "Overview"},
    // Head tracking's status when no headphones report motion.
    Entry{"Connect motion-capable AirPods or Beats to use head tracking.",
          "Connect motion-capable headphones to use head tracking."},
};

/// The text to show for `original`; fails to compile when the table has no entry for it.
consteval std::string_view reworded(std::string_view original) {
  for (const Entry& entry : kEntries) {
    if (entry.original == original) return entry.shown;
  }
  throw "no platform wording for this text";
}

}  // namespace PlatformWording

}  // namespace plinkhaven
