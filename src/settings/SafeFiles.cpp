#include "settings/SafeFiles.hpp"

#include "common/UniqueFd.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

namespace plinkhaven {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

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

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::error_code writeFileAtomically(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return ec;

  std::string tempPath = path.string() + ".tmp-XXXXXX";
  UniqueFd fd(::mkostemp(tempPath.data(), O_CLOEXEC));
  if (!fd) return lastError();
  const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0 &&
                       ::rename(tempPath.c_str(), path.c_str()) == 0;
  if (!written) {
    ec = lastError();
    fd.reset();
    ::unlink(tempPath.c_str());
    return ec;
  }
  // The replacement has happened; some filesystems refuse fsync on a folder, which is harmless.
  const UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) ::fsync(dir.get());
  return {};
}

Result<json, JsonFileError> readJsonFileBounded(const fs::path& path, JsonFileLimits limits) {
  using Kind = JsonFileError::Kind;
  int error = 0;
  struct stat info {};
  const UniqueFd fd = openRegularForReading(path, error, info);
  if (!fd) {
    const std::string text = std::error_code(error, std::generic_category()).message();
    return JsonFileError{error == ENOENT ? Kind::Missing : Kind::Unreadable, "cannot open: " + text};
  }
  if (static_cast<uintmax_t>(info.st_size) > limits.maxBytes)
    return JsonFileError{Kind::TooLarge, "file too large"};

  // The file may grow while it is read, so the bound holds during the read as well.
  std::string bytes;
  std::array<char, 64 * 1024> chunk;
  for (;;) {
    const ssize_t n = readSome(fd.get(), chunk.data(), chunk.size());
    if (n < 0) return JsonFileError{Kind::Unreadable, "read failed: " + lastError().message()};
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > limits.maxBytes)
      return JsonFileError{Kind::TooLarge, "file too large"};
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }

  return parseJsonBounded(bytes, limits);
}

Result<json, JsonFileError> parseJsonBounded(std::string_view bytes, JsonFileLimits limits) {
  using Kind = JsonFileError::Kind;
  if (bytes.size() > limits.maxBytes) return JsonFileError{Kind::TooLarge, "file too large"};
  // nlohmann parses iteratively, but copying, dumping and reading a value recurse per level, so
  // the nesting is checked before parsing. (The parser's callback would do it too, at many times
  // the cost.)
  if (nestingDepth(bytes, limits.maxDepth) > limits.maxDepth)
    return JsonFileError{Kind::TooDeep, "nested too deeply"};
  try {
    return json::parse(bytes);
  } catch (const json::exception& failure) {
    return JsonFileError{Kind::NotJson, std::string("not JSON: ") + failure.what()};
  }
}

bool sameFileBytes(const fs::path& a, const fs::path& b) {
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

}  // namespace plinkhaven
