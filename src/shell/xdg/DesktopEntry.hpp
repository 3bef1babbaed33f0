// Desktop entries: the one template the launcher and the autostart entry are both made from, how an
// argument is written into Exec, the autostart entry we write, and whether an entry found on disk
// starts the program. Pure; any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plinkhaven {

/// The entry's text with the placeholders `@EXEC@` (the Exec value), `@APP_ID@` (the icon name)
/// and `@ENTRY_KEYS@` (the lines only one kind of entry has). The build fills it for the launcher.
std::string_view desktopEntryTemplate();

/// One argument as the Exec key holds it: quoted when it has a space or a reserved character (with
/// `"` `` ` `` `$` `\` escaped inside), then every backslash doubled for the string value and `%`
/// written as `%%`.
std::string desktopExecArgument(std::string_view argument);

/// The template filled for login: `executable` with "--login-item", hidden from menus.
std::string autostartEntry(const std::filesystem::path& executable, std::string_view appId);

/// An existing entry starts the program unless its [Desktop Entry] group says Hidden=true or
/// X-GNOME-Autostart-enabled=false.
bool autostartEnabled(std::string_view entry);

}  // namespace plinkhaven
