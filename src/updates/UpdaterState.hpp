// "updater.json" in the settings folder: the two automatic settings and the time of the last
// check. Synchronous on the caller's thread (the main thread); small files only.
#pragma once

#include "updates/UpdateSchedule.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

namespace plinkhaven {

struct UpdaterState {
  bool automaticChecks = false;
  bool automaticDownloads = false;
  std::optional<WallTime> lastCheck;

  bool operator==(const UpdaterState&) const = default;
};

/// The state of `folder`/updater.json; a missing, unreadable or malformed file, or a value of the
/// wrong type, gives the defaults (both settings off, no check yet). A last check the clock cannot
/// hold counts as no check yet.
UpdaterState readUpdaterState(const std::filesystem::path& folder);
/// Replaces the file atomically; returns the failure, or an empty code.
std::error_code writeUpdaterState(const std::filesystem::path& folder, const UpdaterState& state);

}  // namespace plinkhaven
