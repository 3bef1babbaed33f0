// Paths the build hands a test program: relative to the program's own folder, so that they read the
// same in every clone of the source.
#pragma once

#include <filesystem>
#include <string>

namespace plinkhaven {

/// `relative`, a path the build gave relative to this program's folder, made whole.
inline std::string testPath(const char* relative) {
  static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return (folder / relative).lexically_normal().string();
}

}  // namespace plinkhaven
