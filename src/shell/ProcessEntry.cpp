#include "shell/ProcessEntry.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace plinkhaven {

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

}  // namespace plinkhaven
