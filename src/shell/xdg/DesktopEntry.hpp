// The autostart entry's text: how an argument is written into Exec, the entry we write, and whether
// an entry found on disk starts the program. Pure; any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plinkhaven {

/// One argument as the Exec key holds it: quoted when it has a space or a reserved character (with
/// `"` `` ` `` `$` `\` escaped inside), then every backslash doubled for the string value and `%`
/// written as `%%`.
std::string desktopExecArgument(std::string_view argument);

/// The whole entry that starts `executable` with "--login-item" at login.
std::string autostartEntry(const std::filesystem::path& executable, std::string_view appId);

/// An existing entry starts the program unless its [Desktop Entry] group says Hidden=true or
/// X-GNOME-Autostart-enabled=false.
bool autostartEnabled(std::string_view entry);

}  // namespace plinkhaven
