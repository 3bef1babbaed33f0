// The General page's rules: the keyboard-access row, the shortcut's label and taps, and where the
// program is installed. Qt-free; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/PlatformWording.hpp"

namespace plinkhaven::ui {

/// The keyboard-access row: its status text, its dot and the one button it offers.
struct InputRow {
  std::string status;
  bool dotGreen = false;
  enum class Button { Enable, Retry, None } button = Button::None;
  bool operator==(const InputRow&) const = default;
};

/// The first status that holds: no permission, secure input, monitoring, else a missing capture.
InputRow inputRow(bool permission, bool monitoring, bool secureInput);

/// The set Control, Option, Shift and Command flags in that fixed order, then the key's label:
/// "Super+K". Other flag bits are ignored.
std::string shortcutLabel(std::uint16_t key, std::uint64_t modifiers);
/// The longest labels a shortcut can have: every key of the key map after all four modifiers.
std::vector<std::string> fullShortcutLabels();

/// The taps run from 1 to 3: "−" needs at least 2, "+" at most 2.
bool canLowerTaps(std::int64_t taps);
bool canRaiseTaps(std::int64_t taps);

/// The install prefix of the executable `exe`: its folder, or that folder's parent when it is
/// "bin"; written "~/…" inside `home`.
std::string installLocation(const std::filesystem::path& exe, const std::filesystem::path& home);

inline constexpr std::string_view kResetShortcutHelp = PlatformWording::reworded("Reset to \u2318K \u00D73");

}  // namespace plinkhaven::ui
