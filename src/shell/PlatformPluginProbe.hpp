// Whether one of Qt's platform plugins can be loaded, asked before the application object exists:
// Qt aborts the process when the platform it was asked for does not load. Main thread.
#pragma once

#include <string>

namespace plinkhaven {

/// Finds the plugin whose keys name `platform` among Qt's platform plugins and loads it; empty when
/// that succeeded, else why not.
std::string qtPlatformPluginProblem(const std::string& platform);

}  // namespace plinkhaven
