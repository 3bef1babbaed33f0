// One spelling per folder: absolute, lexically normal, without a trailing separator, so ".../x/",
// ".../x" and "./x" give the same text wherever paths are compared or used as keys.
#pragma once

#include <filesystem>

namespace plinkhaven {

inline std::filesystem::path normalPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path result = std::filesystem::absolute(path, error);
  if (error) {
    result = path;
  }
  result = result.lexically_normal();
  // lexically_normal keeps a trailing separator as an empty file name.
  if (!result.has_filename() && result.has_relative_path()) {
    result = result.parent_path();
  }
  return result;
}

}  // namespace plinkhaven
