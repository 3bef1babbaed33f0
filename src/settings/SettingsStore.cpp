#include "settings/SettingsStore.hpp"

#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "settings/SafeFiles.hpp"
#include "settings/StrictJson.hpp"

namespace plinkhaven {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";

// Deep merge of `overlay` over `base`, both objects. Only objects on both sides merge; anything
// else (null and arrays included) replaces the default, so a null is caught by the strict read.
void mergeInto(json& base, json&& overlay) {
  for (auto it = overlay.begin(); it != overlay.end(); ++it) {
    const auto existing = base.find(it.key());
    if (existing != base.end() && existing->is_object() && it->is_object()) {
      mergeInto(*existing, std::move(*it));
    } else {
      base[it.key()] = std::move(*it);
    }
  }
}

std::optional<fs::path> absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> homeFromPasswd() {
  std::vector<char> buffer(16 * 1024);
  struct passwd entry {};
  struct passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr) {
    return std::nullopt;
  }
  if (result->pw_dir == nullptr || result->pw_dir[0] != '/') return std::nullopt;
  return fs::path(result->pw_dir);
}

}  // namespace

UnsupportedVersion::UnsupportedVersion(int64_t version)
    : version(version),
      description_("These settings use an unsupported format (version " + std::to_string(version) +
                   "). Open them with a compatible app version.") {}

std::error_code defaultCopy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Refuses a source that is not a regular file and a target that exists.
  fs::copy_file(from, to, fs::copy_options::none, ec);
  return ec;
}

fs::path perUserSettingsDirectory() {
  std::optional<fs::path> dataHome = absoluteFromEnv("XDG_DATA_HOME");
  if (!dataHome) {
    std::optional<fs::path> home = absoluteFromEnv("HOME");
    if (!home) home = homeFromPasswd();
    if (!home) return {};
    dataHome = *home / ".local" / "share";
  }
  return *dataHome / "ChimeDesk";
}

SettingsStore::SettingsStore(std::optional<fs::path> directory, UuidSource newUuid, CopyFn copy)
    : directory_(directory ? std::move(*directory) : perUserSettingsDirectory()),
      newUuid_(std::move(newUuid)),
      copy_(std::move(copy)) {}

fs::path SettingsStore::settingsFile() const {
  return directory_.empty() ? fs::path() : directory_ / kFileName;
}

fs::path SettingsStore::customSoundsDirectory() const {
  return directory_.empty() ? fs::path() : directory_ / "CustomSounds";
}

void SettingsStore::save(const AppSettings& settings) const {
  // Encoding first: a record that cannot be written touches no file.
  const std::string text = toJson(settings).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  // A file too large to be read back would set every setting aside at the next start.
  if (text.size() > kMaxFileBytes) throw SaveError(std::make_error_code(std::errc::file_too_large).message());
  if (directory_.empty())
    throw SaveError(std::make_error_code(std::errc::no_such_file_or_directory).message());
  if (const std::error_code failure = writeFileAtomically(settingsFile(), text))
    throw SaveError(failure.message());
}

AppSettings SettingsStore::load() const { return loadRepaired().first; }

std::pair<AppSettings, DroppedEntries> SettingsStore::loadRepaired() const {
  if (directory_.empty()) throw ReadError("no settings folder");
  auto read =
      readJsonFileBounded(settingsFile(), JsonFileLimits{.maxBytes = kMaxFileBytes, .maxDepth = kMaxDepth});
  if (!read) {
    if (read.error().kind == JsonFileError::Kind::Missing) return {};
    throw ReadError(read.error().reason);
  }
  json file = std::move(read).value();
  if (!file.is_object()) throw ReadError("not an object");

  if (const auto stored = file.find("schemaVersion"); stored != file.end()) {
    const std::optional<int64_t> version = StrictJson::wholeInt64(*stored);
    if (version && *version != 1) throw UnsupportedVersion(*version);
  }

  json merged = toJson(AppSettings{});
  mergeInto(merged, std::move(file));
  AppSettings settings = appSettingsFromJson(merged);
  if (settings.schemaVersion != 1) throw UnsupportedVersion(settings.schemaVersion);
  const DroppedEntries dropped = settings.validate();
  return {std::move(settings), dropped};
}

std::string SettingsStore::recoveryDetail() const {
  static const std::string kFailed = "A recovery copy could not be saved.";
  if (directory_.empty()) return kFailed;
  try {
    const std::string name = "settings-recovery-" + newUuid_().str() + ".json";
    const fs::path copy = directory_ / name;
    if (copy_(settingsFile(), copy)) return kFailed;
    if (!sameFileBytes(settingsFile(), copy)) return kFailed;
    return "A verified recovery copy is saved as " + name + ".";
  } catch (...) {
    return kFailed;
  }
}

SettingsSession SettingsStore::loadSession() const noexcept {
  try {
    auto [settings, dropped] = loadRepaired();
    return SettingsSession{
        .settings = std::move(settings), .canSave = true, .notice = std::nullopt, .dropped = dropped};
  } catch (const UnsupportedVersion& error) {
    return SettingsSession{
        .settings = AppSettings{},
        .canSave = false,
        .notice = error.description() +
                  " Changes in this session will not be saved. Your original file is unchanged."};
  } catch (...) {
    return SettingsSession{
        .settings = AppSettings{},
        .canSave = false,
        .notice =
            "Settings could not be read. " + recoveryDetail() +
            " Your original file is unchanged. Defaults are in use; changes in this session will not be "
            "saved. Restore the settings file or contact support before making permanent changes."};
  }
}

}  // namespace plinkhaven
