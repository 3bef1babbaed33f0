#include "app/ShellFiles.hpp"

#include "common/UniqueFd.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plinkhaven {

namespace {

std::string errnoText(int error) { return std::strerror(error); }

}  // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file, std::string_view text) {
  std::string tempPath = (file.parent_path() / ("." + file.filename().string() + "-XXXXXX")).string();
  UniqueFd fd(::mkostemp(tempPath.data(), O_CLOEXEC));
  if (!fd) return errnoText(errno);
  const char* data = text.data();
  std::size_t left = text.size();
  std::optional<std::string> failure;
  while (left > 0 && !failure) {
    const ssize_t written = ::write(fd.get(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure = errnoText(written < 0 ? errno : ENOSPC);
      break;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (!failure && ::fchmod(fd.get(), 0644) != 0) failure = errnoText(errno);
  if (!failure && ::fsync(fd.get()) != 0) failure = errnoText(errno);
  if (!failure && ::close(fd.release()) != 0) failure = errnoText(errno);
  if (!failure && ::rename(tempPath.c_str(), file.c_str()) != 0) failure = errnoText(errno);
  if (failure) {
    fd.reset();
    ::unlink(tempPath.c_str());
    return failure;
  }
  const UniqueFd folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
  return std::nullopt;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  text.resize(done);
  return text;
}

}  // namespace plinkhaven
