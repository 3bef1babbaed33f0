// The freedesktop base folders (config, state, cache) as the environment names them. Pure apart
// from the environment read; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plinkhaven {

/// The value of the environment variable `name`, when it is set.
std::optional<std::string> environmentValue(const char* name);

/// `xdgHome` (an $XDG_*_HOME value) when it is absolute, else `home`/`fallback` when `home` is
/// absolute; empty when neither gives an absolute folder.
std::filesystem::path xdgBaseFolder(const std::optional<std::string>& xdgHome,
                                    const std::optional<std::string>& home,
                                    const std::filesystem::path& fallback);

}  // namespace plinkhaven
