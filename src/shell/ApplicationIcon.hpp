// The icon the program's windows carry, for window managers and task bars that match no launcher to
// them. Main thread.
#pragma once

#include <QIcon>

#include <filesystem>
#include <string>

namespace plinkhaven {

/// The icon theme's `appId` where the package installed it, else the theme sizes the build drew into
/// `<resources>/icons` (a build tree).
QIcon applicationIcon(const std::string& appId, const std::filesystem::path& resources);

}  // namespace plinkhaven
