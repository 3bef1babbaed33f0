#include "shell/xdg/XdgAutostartLoginItem.hpp"

#include "common/XdgFolders.hpp"
#include "settings/SafeFiles.hpp"
#include "shell/ShellFiles.hpp"
#include "shell/xdg/DesktopEntry.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace plinkhaven {

namespace {

/// An autostart entry is a few hundred bytes; anything far larger is not ours to parse.
constexpr std::uintmax_t kMaxEntryBytes = 64 * 1024;

}  // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(std::filesystem::path entryFile,
                                             std::filesystem::path executable, std::string appId)
    : entryFile_(std::move(entryFile)), executable_(std::move(executable)), appId_(std::move(appId)) {}

std::filesystem::path XdgAutostartLoginItem::entryPath(const std::optional<std::string>& xdgConfigHome,
                                                       const std::optional<std::string>& home,
                                                       const std::string& appId) {
  const std::filesystem::path config = xdgBaseFolder(xdgConfigHome, home, ".config");
  if (config.empty()) return {};
  return config / "autostart" / (appId + ".desktop");
}

std::optional<std::string> XdgAutostartLoginItem::setRegistered(bool registered) {
  if (entryFile_.empty()) return std::make_error_code(std::errc::no_such_file_or_directory).message();
  if (!registered) {
    if (::unlink(entryFile_.c_str()) != 0 && errno != ENOENT) return std::string(std::strerror(errno));
    return std::nullopt;
  }
  if (const std::error_code failure = writeFileAtomically(entryFile_, autostartEntry(executable_, appId_))) {
    return failure.message();
  }
  return std::nullopt;
}

bool XdgAutostartLoginItem::isRegistered() const {
  const std::optional<std::string> entry = readSmallFile(entryFile_, kMaxEntryBytes);
  return entry && autostartEnabled(*entry);
}

}  // namespace plinkhaven
