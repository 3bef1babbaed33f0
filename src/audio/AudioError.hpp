// Why a sound could not be decoded or imported: one of the three limit failures with their fixed
// user-facing texts, or an error of the platform's libraries and file system with its own text.
#pragma once

#include <string>

namespace plinkhaven {

class AudioError {
 public:
  enum class Kind { UnsupportedAudio, FileTooLarge, LibraryFull, Platform };

  static AudioError unsupportedAudio() { return AudioError(Kind::UnsupportedAudio, {}); }
  static AudioError fileTooLarge() { return AudioError(Kind::FileTooLarge, {}); }
  static AudioError libraryFull() { return AudioError(Kind::LibraryFull, {}); }
  static AudioError platform(std::string message) { return AudioError(Kind::Platform, std::move(message)); }
  /// The file's data could not be read or converted.
  static AudioError damaged();
  /// The file is empty, or its bytes could not be read at all.
  static AudioError unreadable();
  /// A device, pipe, socket or folder where an audio file was expected.
  static AudioError notRegularFile();

  Kind kind() const { return kind_; }
  /// The text shown to the user.
  const std::string& description() const;
  /// The bare case name ("fileTooLarge", ...) for a limit failure, the description otherwise.
  std::string caseName() const;

  /// Limit failures compare by case; platform errors by case and text.
  friend bool operator==(const AudioError&, const AudioError&) = default;

 private:
  AudioError(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  Kind kind_;
  std::string message_;
};

}  // namespace plinkhaven
