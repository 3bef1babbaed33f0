#include "shell/ExecutablePath.hpp"

#include <string_view>
#include <system_error>

namespace plinkhaven {

std::string stripDeletedSuffix(std::string link) {
  constexpr std::string_view kDeleted = " (deleted)";
  if (link.size() > kDeleted.size() && std::string_view(link).ends_with(kDeleted)) {
    link.resize(link.size() - kDeleted.size());
  }
  return link;
}

const std::filesystem::path& executablePath() {
  static const std::filesystem::path path = [] {
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : std::filesystem::path(stripDeletedSuffix(link.string()));
  }();
  return path;
}

}  // namespace plinkhaven
