// Copies a user's chosen sound into the custom-sound folder under a new name and keeps it only if
// it decodes within the audio limits. Synchronous; the caller runs it on the import queue, so two
// imports never overlap and the folder limits see the earlier copy.
#pragma once

#include "audio/AudioError.hpp"
#include "common/Result.hpp"
#include "settings/Uuid.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace plinkhaven {

class SoundImportStore {
 public:
  static constexpr size_t kMaxEntries = 256;
  static constexpr uintmax_t kMaxFolderBytes = 536'870'912;  // 512 MiB

  /// `newName` makes the file names; tests pass a fixed sequence.
  explicit SoundImportStore(std::filesystem::path directory, UuidSource newName = &Uuid::random);

  /// Returns the new file name inside the folder ("<UUID>.<ext>"). Fails as
  /// AudioDecoder::checkedSize does, with libraryFull, the unreadable-file error, the decoding
  /// error, or the file-system error of the folder; on failure nothing new stays in the folder.
  /// The chosen file is only read.
  Result<std::string, AudioError> copyValidated(const std::filesystem::path& source) const;

  /// "." plus the lower-cased extension when it is 1 to 8 of [a-z0-9], else "." alone.
  static std::string storedSuffix(const std::filesystem::path& source);

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
  UuidSource newName_;
};

}  // namespace plinkhaven
