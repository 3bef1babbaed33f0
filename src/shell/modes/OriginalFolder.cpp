#include "shell/modes/OriginalFolder.hpp"

#include "shell/ExecutablePath.hpp"

#include <system_error>

namespace plinkhaven {

namespace fs = std::filesystem;

fs::path resolveOriginal(const fs::path& exeDir, const fs::path& cwd,
                         const std::function<bool(const fs::path&)>& exists) {
  if (!exeDir.empty()) {
    const fs::path beside = (exeDir / ".." / "share" / "plinkhaven" / "Original").lexically_normal();
    if (exists(beside)) return beside;
  }
  return (cwd / "Resources" / "Original").lexically_normal();
}

fs::path originalFolder() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return resolveOriginal(plinkhaven::executablePath().parent_path(), cwd, [](const fs::path& p) {
    std::error_code existsError;
    return fs::is_directory(p, existsError);
  });
}

}  // namespace plinkhaven
