// "Open at login" on a freedesktop session: an autostart entry in the user's config folder that
// starts the program with "--login-item". Main thread; calls block only on a small file write.
#pragma once

#include "app/LoginItem.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace plinkhaven {

class XdgAutostartLoginItem final : public LoginItem {
 public:
  /// `entryFile` is where the entry lives; `executable` what it starts.
  XdgAutostartLoginItem(std::filesystem::path entryFile, std::filesystem::path executable, std::string appId);

  /// $XDG_CONFIG_HOME (absolute only, else $HOME/.config)/autostart/<appId>.desktop; empty when
  /// neither gives an absolute folder.
  static std::filesystem::path entryPath(const std::optional<std::string>& xdgConfigHome,
                                         const std::optional<std::string>& home, const std::string& appId);

  /// On: writes the entry (atomically); off: deletes it, an absent entry being fine. A failure is
  /// the system's text alone ("Not a directory").
  std::optional<std::string> setRegistered(bool registered) override;
  /// The entry exists and is not hidden or disabled.
  bool isRegistered() const;

 private:
  std::filesystem::path entryFile_;
  std::filesystem::path executable_;
  std::string appId_;
};

}  // namespace plinkhaven
