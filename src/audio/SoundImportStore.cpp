#include "audio/SoundImportStore.hpp"

#include "audio/decode/AudioDecoder.hpp"
#include "common/NormalPath.hpp"
#include "common/UniqueFd.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <optional>
#include <system_error>

namespace plinkhaven {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxExtensionLength = 8;

AudioError fileError(const std::error_code& error) { return AudioError::platform(error.message()); }
std::error_code lastError() { return {errno, std::generic_category()}; }

/// The sizes of the folder's entries; subfolders, symlinks and other non-files count 0.
Result<std::pair<size_t, uintmax_t>, AudioError> folderUsage(const fs::path& folder) {
  size_t entries = 0;
  uintmax_t bytes = 0;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    ++entries;
    const fs::file_status status = it->symlink_status(error);
    if (error) {
      break;
    }
    if (fs::is_regular_file(status)) {
      bytes += it->file_size(error);
      if (error) {
        break;
      }
    }
  }
  if (error) {
    return fileError(error);
  }
  return std::pair{entries, bytes};
}

/// Copies into a file that must not exist yet; symlinks at the destination are never followed.
/// A source that cannot be opened or read is the unreadable-file error; the destination's failures
/// keep the platform's text.
Result<void, AudioError> copyExclusive(const fs::path& source, const fs::path& destination) {
  UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!in) {
    return AudioError::unreadable();
  }
  UniqueFd out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!out) {
    return fileError(lastError());
  }
  std::array<char, 65'536> buffer{};
  std::optional<AudioError> error;
  while (!error) {
    const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
    if (got == 0) {
      break;
    }
    if (got < 0) {
      if (errno != EINTR) {
        error = AudioError::unreadable();
      }
      continue;
    }
    for (ssize_t written = 0; written < got && !error;) {
      const ssize_t put = ::write(out.get(), buffer.data() + written, static_cast<size_t>(got - written));
      if (put >= 0) {
        written += put;
      } else if (errno != EINTR) {
        error = fileError(lastError());
      }
    }
  }
  if (!error && ::close(out.release()) != 0) {
    error = fileError(lastError());
  }
  if (error) {
    ::unlink(destination.c_str());
    return *error;
  }
  return {};
}

}  // namespace

SoundImportStore::SoundImportStore(fs::path directory, UuidSource newName)
    : directory_(normalPath(directory)), newName_(std::move(newName)) {}

std::string SoundImportStore::storedSuffix(const fs::path& source) {
  std::string extension = source.extension().string();  // empty for a dotfile such as ".wav"
  if (!extension.empty()) {
    extension.erase(0, 1);
  }
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool plain = !extension.empty() && extension.size() <= kMaxExtensionLength &&
                     std::all_of(extension.begin(), extension.end(),
                                 [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
  return plain ? "." + extension : ".";
}

Result<std::string, AudioError> SoundImportStore::copyValidated(const fs::path& source) const {
  std::error_code error;
  fs::create_directories(directory_, error);
  if (error) {
    return fileError(error);
  }
  const auto checked = AudioDecoder::checkedSize(source);
  if (!checked) {
    return checked.error();
  }
  const uintmax_t size = checked.value();
  const auto usage = folderUsage(directory_);
  if (!usage) {
    return usage.error();
  }
  const auto [entries, bytes] = usage.value();
  if (entries >= kMaxEntries || bytes + size > kMaxFolderBytes) {
    return AudioError::libraryFull();
  }

  const std::string name = newName_().str() + storedSuffix(source);
  const fs::path destination = directory_ / name;
  if (auto copied = copyExclusive(source, destination); !copied) {
    return copied.error();
  }
  if (auto decoded = AudioDecoder::decode(destination); !decoded) {
    fs::remove(destination, error);
    return decoded.error();
  }
  return name;
}

}  // namespace plinkhaven
