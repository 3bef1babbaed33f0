// The application menu: its entries in order, with the commands they run and their Ctrl keys. The
// tray builds its menu from this list and the windows their keyboard shortcuts.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace plinkhaven {

enum class MenuCommand {
  About,
  CheckForUpdates,
  ToggleStatusPopover,
  ShowSettings,
  ShowGallery,
  ShowTonePad,
  ReplayFixture,
  OpenStatusFixture,
  Quit,
};

struct MenuEntry {
  /// Empty for a separator.
  std::string_view title;
  /// None for a separator.
  std::optional<MenuCommand> command;
  /// The key pressed with Ctrl; 0 for none.
  char key = 0;

  bool separator() const { return !command.has_value(); }
};

/// Seven items and two separators; fixture mode adds a separator and the two QA commands before
/// the last separator.
std::vector<MenuEntry> mainMenuEntries(bool fixture);

}  // namespace plinkhaven
