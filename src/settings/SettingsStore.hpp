// The settings file "settings.json" in one folder: loading with deep merging over the defaults,
// version refusal and a verified recovery copy of an unusable file, and durable atomic saving.
// Everything runs synchronously on the caller's thread (the main thread); nothing is cached.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "settings/AppSettings.hpp"
#include "settings/Uuid.hpp"

namespace plinkhaven {

/// What the central state starts from: the settings, whether they may be saved, and the notice.
struct SettingsSession {
  AppSettings settings;
  bool canSave = true;
  std::optional<std::string> notice;
  /// The file's list entries the repair removed: gone from the file at the next save.
  DroppedEntries dropped;
};

/// The settings file holds a format version other than 1; the file is left alone.
struct UnsupportedVersion : std::exception {
  explicit UnsupportedVersion(int64_t version);
  int64_t version;
  std::string description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::string description_;
};

/// The settings file cannot be used: not a regular file, too large or too deep, not JSON, not an
/// object, or unreadable. `reason` is for diagnostics only; the user sees the recovery notice.
struct ReadError : std::exception {
  explicit ReadError(std::string reason) : reason(std::move(reason)) {}
  std::string reason;
  const char* what() const noexcept override { return reason.c_str(); }
};

/// Saving failed; `description` is the system's text ("No space left on device"). The previous
/// file is unchanged.
struct SaveError : std::exception {
  explicit SaveError(std::string description) : description(std::move(description)) {}
  std::string description;
  const char* what() const noexcept override { return description.c_str(); }
};

/// Copies `from` to the new file `to`; production uses the platform's file copy.
using CopyFn =
    std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;
std::error_code defaultCopy(const std::filesystem::path& from, const std::filesystem::path& to);

/// The per-user settings folder: $XDG_DATA_HOME (when absolute), else ~/.local/share, then
/// "ChimeDesk". Empty when no absolute folder can be found. Touches no file.
std::filesystem::path perUserSettingsDirectory();

class SettingsStore {
 public:
  /// Largest settings file read, and deepest nesting of JSON containers accepted.
  static constexpr uintmax_t kMaxFileBytes = 8 * 1024 * 1024;
  static constexpr int kMaxDepth = 32;

  /// On `directory`, or on the per-user folder when none is given. Touches no file.
  explicit SettingsStore(std::optional<std::filesystem::path> directory = std::nullopt,
                         UuidSource newUuid = &Uuid::random, CopyFn copy = defaultCopy);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path settingsFile() const;
  /// directory()/"CustomSounds"; this class never creates it.
  std::filesystem::path customSoundsDirectory() const;

  /// Writes the record durably and replaces "settings.json" in one step. Neither repairs nor
  /// compares. Throws EncodeError (a real that is not finite) or SaveError, also for a text longer
  /// than kMaxFileBytes, which load() would refuse.
  void save(const AppSettings& settings) const;
  /// The repaired settings of the file, or the defaults when there is none.
  /// Throws UnsupportedVersion, ReadError or DecodeError.
  AppSettings load() const;
  /// Never fails: an unusable file gives the defaults, no saving, and a notice.
  SettingsSession loadSession() const noexcept;

 private:
  std::pair<AppSettings, DroppedEntries> loadRepaired() const;
  std::string recoveryDetail() const;

  std::filesystem::path directory_;
  UuidSource newUuid_;
  CopyFn copy_;
};

}  // namespace plinkhaven
