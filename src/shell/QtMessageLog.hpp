// Where Qt's messages go: appended as "time type category: text" lines to the program's log file,
// never to standard error. The file is 0600 in a 0700 folder; past 1 MiB it becomes ".log.1".
// Installed once, before the application object; any thread may log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace plinkhaven {

class QtMessageLog {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

  /// $XDG_STATE_HOME/plinkhaven/plinkhaven.log when that is absolute, else
  /// $HOME/.local/state/plinkhaven/plinkhaven.log; empty when neither is absolute.
  static std::filesystem::path defaultPath(const std::optional<std::string>& xdgStateHome,
                                           const std::optional<std::string>& home);

  /// Routes every Qt message to `file`, making its folders now; an empty path drops them all.
  static void install(std::filesystem::path file, std::uintmax_t maxBytes = kMaxBytes);
  /// Appends one line now; a file that cannot be opened drops it.
  static void append(const std::string& line);
};

}  // namespace plinkhaven
