// The program's own executable, as the kernel names it. Any thread.
#pragma once

#include <filesystem>
#include <string>

namespace plinkhaven {

/// `link` without the " (deleted)" the kernel appends once a package upgrade replaced the file.
std::string stripDeletedSuffix(std::string link);

/// /proc/self/exe read once per process, suffix stripped; empty when it cannot be read.
const std::filesystem::path& executablePath();

}  // namespace plinkhaven
