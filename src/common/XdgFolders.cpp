#include "common/XdgFolders.hpp"

#include <cstdlib>

namespace plinkhaven {

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path xdgBaseFolder(const std::optional<std::string>& xdgHome,
                                    const std::optional<std::string>& home,
                                    const std::filesystem::path& fallback) {
  if (xdgHome && std::filesystem::path(*xdgHome).is_absolute()) return *xdgHome;
  if (home && std::filesystem::path(*home).is_absolute()) return std::filesystem::path(*home) / fallback;
  return {};
}

}  // namespace plinkhaven
