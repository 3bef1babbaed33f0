#include "shell/LaunchPresentation.hpp"

#include <string_view>

namespace plinkhaven {

LaunchPresentation choosePresentation(bool onboarded, bool launchedAtLogin) {
  if (launchedAtLogin) return LaunchPresentation::Quiet;
  return onboarded ? LaunchPresentation::Settings : LaunchPresentation::Welcome;
}

bool launchedAtLogin(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && std::string_view(argv[i]) == "--login-item") return true;
  }
  return false;
}

}  // namespace plinkhaven
