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
    // Welcome window.
    Entry{"Spatial mechanical keyboard\nsounds for your Mac.",
          "Spatial mechanical keyboard\nsounds for your computer."},
    Entry{"Input Monitoring", "Keyboard Access"},
    Entry{"Click \u201COpen System Settings\u201D in the prompt",
          "Follow the keyboard access help page that opens"},
    Entry{"Turn on the toggle next to Plinkhaven", "Return here when the help page is done"},
    Entry{"Plinkhaven lives in your menu bar.\nUse the menu to enable sounds and open settings.",
          "Plinkhaven lives in your system tray.\nUse the menu to enable sounds and open settings."},
    Entry{"Menu Bar", "System Tray"},
    // Status popover.
    Entry{"Paused by Secure Input", "Paused during password entry"},
    Entry{"Enable or pause typing sounds across your Mac",
          "Enable or pause typing sounds across your computer"},
    Entry{"Command-Q", "Ctrl+Q"},
    // Modifier key caps and their spoken names.
    Entry{"\u2303", "Ctrl"},
    Entry{"\u2325", "Alt"},
    Entry{"\u2318", "Super"},
    Entry{"Left Option", "Left Alt"},
    Entry{"Right Option", "Right Alt"},
    Entry{"Left Command", "Left Super"},
    Entry{"Right Command", "Right Super"},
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
