#include "settings/SettingsRecovery.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "common/UniqueFd.hpp"
#include "settings/StrictJson.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kTempPattern = "settings.json.tmp-XXXXXX";

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Opens for reading without blocking on a FIFO; only regular files are read.
UniqueFd openRegularForReading(const fs::path& path, int& error, struct stat& info) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    error = errno;
    return fd;
  }
  if (::fstat(fd.get(), &info) != 0) {
    error = errno;
    return UniqueFd();
  }
  if (!S_ISREG(info.st_mode)) {
    error = EINVAL;
    return UniqueFd();
  }
  error = 0;
  return fd;
}

// Reads up to `size` bytes, retrying on EINTR; returns the count, 0 at the end, -1 on error.
ssize_t readSome(int fd, char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The whole file, bounded: the file may grow while it is read.
std::string readBounded(int fd) {
  std::string bytes;
  std::array<char, 64 * 1024> chunk;
  for (;;) {
    const ssize_t n = readSome(fd, chunk.data(), chunk.size());
    if (n < 0) throw ReadError("read failed: " + errnoText(errno));
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<size_t>(n) > SettingsStore::kMaxFileBytes)
      throw ReadError("file too large");
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }
}

// Deepest nesting of containers in JSON text, stopping early past `limit`. Brackets inside strings
// do not count; for text the parser accepts, the count is exact.
int nestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// nlohmann parses iteratively, but copying, dumping and reading a value recurse per level, so the
// nesting is checked before parsing. (The parser's callback would do it too, at many times the cost.)
json parseBounded(const std::string& bytes) {
  if (nestingDepth(bytes, SettingsStore::kMaxDepth) > SettingsStore::kMaxDepth)
    throw ReadError("nested too deeply");
  try {
    return json::parse(bytes);
  } catch (const json::exception& error) {
    throw ReadError(std::string("not JSON: ") + error.what());
  }
}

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

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SaveError(errnoText(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Same bytes, compared in chunks so an oversized file costs no memory.
bool sameBytes(const fs::path& a, const fs::path& b) {
  int error = 0;
  struct stat infoA {};
  struct stat infoB {};
  const UniqueFd fdA = openRegularForReading(a, error, infoA);
  if (!fdA) return false;
  const UniqueFd fdB = openRegularForReading(b, error, infoB);
  if (!fdB) return false;
  std::vector<char> chunkA(64 * 1024);
  std::vector<char> chunkB(64 * 1024);
  for (;;) {
    const ssize_t nA = readSome(fdA.get(), chunkA.data(), chunkA.size());
    if (nA < 0) return false;
    // Fill the same amount from the other file, which may deliver it in smaller reads.
    size_t filled = 0;
    while (filled < static_cast<size_t>(nA)) {
      const ssize_t nB = readSome(fdB.get(), chunkB.data() + filled, static_cast<size_t>(nA) - filled);
      if (nB <= 0) return false;
      filled += static_cast<size_t>(nB);
    }
    if (nA == 0) {
      char extra = 0;
      return readSome(fdB.get(), &extra, 1) == 0;
    }
    if (!std::equal(chunkA.begin(), chunkA.begin() + nA, chunkB.begin())) return false;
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
  if (directory_.empty())
    throw SaveError(std::make_error_code(std::errc::no_such_file_or_directory).message());
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec) throw SaveError(ec.message());

  std::string tempPath = (directory_ / kTempPattern).string();
  UniqueFd fd(::mkostemp(tempPath.data(), O_CLOEXEC));
  if (!fd) throw SaveError(errnoText(errno));
  try {
    writeAll(fd.get(), text);
    if (::fsync(fd.get()) != 0) throw SaveError(errnoText(errno));
    if (::close(fd.release()) != 0) throw SaveError(errnoText(errno));
    if (::rename(tempPath.c_str(), settingsFile().c_str()) != 0) throw SaveError(errnoText(errno));
  } catch (...) {
    fd.reset();
    ::unlink(tempPath.c_str());
    throw;
  }
  // The replacement has happened; some filesystems refuse fsync on a folder, which is harmless.
  const UniqueFd folder(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
}

AppSettings SettingsStore::load() const {
  if (directory_.empty()) throw ReadError("no settings folder");
  int error = 0;
  struct stat info {};
  const UniqueFd fd = openRegularForReading(settingsFile(), error, info);
  if (!fd) {
    if (error == ENOENT) return AppSettings{};
    throw ReadError("cannot open: " + errnoText(error));
  }
  if (static_cast<uintmax_t>(info.st_size) > kMaxFileBytes) throw ReadError("file too large");

  json file = parseBounded(readBounded(fd.get()));
  if (!file.is_object()) throw ReadError("not an object");

  if (const auto stored = file.find("schemaVersion"); stored != file.end()) {
    const std::optional<int64_t> version = StrictJson::wholeInt64(*stored);
    if (version && *version != 1) throw UnsupportedVersion(*version);
  }

  json merged = toJson(AppSettings{});
  mergeInto(merged, std::move(file));
  AppSettings settings = appSettingsFromJson(merged);
  if (settings.schemaVersion != 1) throw UnsupportedVersion(settings.schemaVersion);
  settings.validate();
  return settings;
}

std::string SettingsStore::recoveryDetail() const {
  static const std::string kFailed = "A recovery copy could not be saved.";
  if (directory_.empty()) return kFailed;
  try {
    const std::string name = "settings-recovery-" + newUuid_().str() + ".json";
    const fs::path copy = directory_ / name;
    if (copy_(settingsFile(), copy)) return kFailed;
    if (!sameBytes(settingsFile(), copy)) return kFailed;
    return "A verified recovery copy is saved as " + name + ".";
  } catch (...) {
    return kFailed;
  }
}

SettingsSession SettingsStore::loadSession() const noexcept {
  try {
    return SettingsSession{.settings = load(), .canSave = true, .notice = std::nullopt};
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
