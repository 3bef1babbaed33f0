// What launching shows first: the welcome window until onboarding is complete, else the settings
// window, and nothing when the session started the program at login.
#pragma once

namespace plinkhaven {

enum class LaunchPresentation { Welcome, Settings, Quiet };

/// Quiet for a login launch, else by onboarding.
LaunchPresentation choosePresentation(bool onboarded, bool launchedAtLogin);

/// True when the whole argument "--login-item", which only our autostart entry writes, is in the
/// raw argument list (read before Qt strips the arguments it knows).
bool launchedAtLogin(int argc, const char* const* argv);

}  // namespace plinkhaven
