#include "shell/xdg/DesktopEntry.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace plinkhaven {

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

/// `text` with each `@NAME@` of `values` replaced; a value is never scanned again.
std::string fillTemplate(std::string_view text, const auto& values) {
  std::string filled;
  while (!text.empty()) {
    const auto at = text.find('@');
    filled += text.substr(0, at);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at);
    const auto match = std::find_if(values.begin(), values.end(),
                                    [text](const auto& value) { return text.starts_with(value.first); });
    if (match == values.end()) {
      filled += '@';
      text.remove_prefix(1);
      continue;
    }
    filled += match->second;
    text.remove_prefix(match->first.size());
  }
  return filled;
}

}  // namespace

std::string desktopExecArgument(std::string_view argument) {
  std::string quoted;
  if (argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos) {
    quoted += '"';
    for (const char c : argument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    quoted += '"';
  } else {
    quoted = argument;
  }
  std::string escaped;
  for (const char c : quoted) {
    if (c == '\\') escaped += '\\';
    if (c == '%') escaped += '%';
    escaped += c;
  }
  return escaped;
}

std::string autostartEntry(const std::filesystem::path& executable, std::string_view appId) {
  const std::string exec = desktopExecArgument(executable.string()) + " --login-item";
  const std::array<std::pair<std::string_view, std::string_view>, 3> values{{
      {"@EXEC@", exec},
      {"@APP_ID@", appId},
      {"@ENTRY_KEYS@", "NoDisplay=true\nX-GNOME-Autostart-enabled=true"},
  }};
  return fillTemplate(desktopEntryTemplate(), values);
}

bool autostartEnabled(std::string_view entry) {
  bool inMainGroup = false;
  while (!entry.empty()) {
    const auto end = entry.find('\n');
    const std::string_view line = trim(entry.substr(0, end));
    entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + 1);
    if (line.starts_with('[')) {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inMainGroup || equals == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) {
      return false;
    }
  }
  return true;
}

}  // namespace plinkhaven
