#include "updates/UpdaterState.hpp"

#include "settings/SafeFiles.hpp"
#include "settings/StrictJson.hpp"

namespace plinkhaven {

namespace {

constexpr char kFileName[] = "updater.json";
constexpr JsonFileLimits kLimits{.maxBytes = 64 * 1024, .maxDepth = 4};

/// The time `seconds` after the epoch, or nothing when the clock's ticks cannot hold it: converted,
/// such a value would wrap to an arbitrary time, perhaps just now, and hold off every check.
std::optional<WallTime> wallTimeFromSeconds(int64_t seconds) {
  using std::chrono::duration_cast;
  constexpr int64_t kEarliest = duration_cast<std::chrono::seconds>(WallTime::duration::min()).count();
  constexpr int64_t kLatest = duration_cast<std::chrono::seconds>(WallTime::duration::max()).count();
  if (seconds < kEarliest || seconds > kLatest) return std::nullopt;
  return WallTime(std::chrono::seconds(seconds));
}

}  // namespace

UpdaterState readUpdaterState(const std::filesystem::path& folder) {
  const auto json = readJsonFileBounded(folder / kFileName, kLimits);
  if (!json.ok()) return {};
  try {
    const StrictJson::ObjectReader reader(json.value(), "");
    UpdaterState state;
    state.automaticChecks = reader.flag("automaticChecks");
    state.automaticDownloads = reader.flag("automaticDownloads");
    if (const auto* last = reader.optional("lastCheck"))
      state.lastCheck = wallTimeFromSeconds(StrictJson::readInt64(*last, reader.pathOf("lastCheck")));
    return state;
  } catch (const DecodeError&) {
    return {};
  }
}

std::error_code writeUpdaterState(const std::filesystem::path& folder, const UpdaterState& state) {
  nlohmann::json json{{"automaticChecks", state.automaticChecks},
                      {"automaticDownloads", state.automaticDownloads}};
  if (state.lastCheck)
    json["lastCheck"] =
        std::chrono::duration_cast<std::chrono::seconds>(state.lastCheck->time_since_epoch()).count();
  return writeFileAtomically(folder / kFileName, json.dump(2) + "\n");
}

}  // namespace plinkhaven
