#include "shell/ProcessEntry.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace plinkhaven {

namespace {

struct OwnOption {
  std::string_view name;
  std::string_view help;
};

constexpr std::array<OwnOption, 4> kRunOptions{{
    {"--login-item", "start without opening a window, as at login"},
    {"--asset-audit", "decode every built-in sound, print a JSON report and exit"},
    {"--audio-smoke", "play a short test through the sound output, print a JSON report and exit"},
    {"--audio-soak", "type a burst, let the engine rest, wake it, print a JSON report and exit"},
}};

// Options QApplication and its X11 platform take (with one dash or two); they pass through to Qt.
constexpr std::array<std::string_view, 16> kQtValueOptions{"platform",        "platformpluginpath",
                                                           "platformtheme",   "plugin",
                                                           "qwindowgeometry", "qwindowtitle",
                                                           "qwindowicon",     "geometry",
                                                           "title",           "icon",
                                                           "display",         "name",
                                                           "visual",          "session",
                                                           "style",           "stylesheet"};
constexpr std::array<std::string_view, 7> kQtFlagOptions{"reverse", "widgetcount", "nograb",     "dograb",
                                                         "sync",    "cmap",        "testability"};
// Qt reads these as "-name=value" too.
constexpr std::array<std::string_view, 3> kQtJoinedOptions{"style", "stylesheet", "qmljsdebugger"};

bool contains(const auto& table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

CommandLineAnswer mistake(std::string_view what, std::string_view argument) {
  return {.text = "plinkhaven: " + std::string(what) + " '" + std::string(argument) +
                  "' (see 'plinkhaven --help')\n",
          .toStandardError = true,
          .exitCode = 2};
}

std::string usage() {
  std::string text =
      "Usage: plinkhaven [OPTION]\n"
      "Mechanical keyboard sounds for typing anywhere on the desktop. Without an option, Plinkhaven\n"
      "starts in the system tray, or in the background when there is no display.\n"
      "\n"
      "Options:\n";
  const auto line = [&text](std::string_view names, std::string_view help) {
    text += "  " + std::string(names);
    text.append(18 - std::min<std::size_t>(names.size(), 16), ' ');
    text += std::string(help) + "\n";
  };
  for (const OwnOption& option : kRunOptions) line(option.name, option.help);
  line("-h, --help", "print this help and exit");
  line("--version", "print the version and exit");
  text +=
      "\n"
      "Qt's own options (-platform, -style, -display and others) are passed on to Qt.\n"
      "The diagnostic modes exit with 0 when they pass and 1 when they fail.\n"
      "See plinkhaven(1) for the files Plinkhaven reads and writes.\n";
  return text;
}

}  // namespace

std::optional<DiagnosticMode> chooseMode(int argc, const char* const* argv) {
  static constexpr std::array<std::pair<std::string_view, DiagnosticMode>, 3> kModes{{
      {"--audio-soak", DiagnosticMode::AudioSoak},
      {"--asset-audit", DiagnosticMode::AssetAudit},
      {"--audio-smoke", DiagnosticMode::AudioSmoke},
  }};
  for (const auto& [option, mode] : kModes) {
    for (int i = 0; i < argc; ++i) {
      if (argv[i] != nullptr && option == argv[i]) return mode;
    }
  }
  return std::nullopt;
}

std::optional<CommandLineAnswer> answerCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return CommandLineAnswer{.text = usage()};
    if (argument == "--version") return CommandLineAnswer{.text = "plinkhaven " PLINKHAVEN_VERSION "\n"};
    if (std::any_of(kRunOptions.begin(), kRunOptions.end(),
                    [argument](const OwnOption& option) { return option.name == argument; })) {
      continue;
    }
    if (!argument.starts_with('-') || argument.size() < 2) return mistake("unexpected argument", argument);
    const std::string_view word = argument.substr(argument.starts_with("--") ? 2 : 1);
    if (contains(kQtFlagOptions, word)) continue;
    if (contains(kQtValueOptions, word)) {
      if (++i >= argc) return mistake("missing value after", argument);
      continue;
    }
    const auto equals = word.find('=');
    if (equals != std::string_view::npos && contains(kQtJoinedOptions, word.substr(0, equals))) continue;
    return mistake("unknown option", argument);
  }
  return std::nullopt;
}

}  // namespace plinkhaven
