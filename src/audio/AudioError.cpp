#include "audio/AudioError.hpp"

namespace plinkhaven {

namespace {
const std::string kUnsupportedAudioText =
    "Choose a mono or stereo sound at 8–96 kHz, up to two minutes and 24 MB of decoded audio.";
const std::string kFileTooLargeText = "Choose an audio file smaller than 32 MB.";
const std::string kLibraryFullText =
    "The custom sound folder is limited to 256 files and 512 MB. Move unused files out before importing "
    "more.";
}  // namespace

AudioError AudioError::damaged() { return platform("The audio file is damaged or could not be converted."); }

AudioError AudioError::unreadable() { return platform("The audio file is empty or could not be read."); }

AudioError AudioError::notRegularFile() {
  return platform("This is not a regular audio file (a device, a pipe or a folder).");
}

const std::string& AudioError::description() const {
  switch (kind_) {
    case Kind::UnsupportedAudio:
      return kUnsupportedAudioText;
    case Kind::FileTooLarge:
      return kFileTooLargeText;
    case Kind::LibraryFull:
      return kLibraryFullText;
    case Kind::Platform:
      break;
  }
  return message_;
}

std::string AudioError::caseName() const {
  switch (kind_) {
    case Kind::UnsupportedAudio:
      return "unsupportedAudio";
    case Kind::FileTooLarge:
      return "fileTooLarge";
    case Kind::LibraryFull:
      return "libraryFull";
    case Kind::Platform:
      break;
  }
  return message_;
}

}  // namespace plinkhaven
