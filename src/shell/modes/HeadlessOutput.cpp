#include "shell/modes/HeadlessOutput.hpp"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace plinkhaven {

namespace HeadlessOutput {
namespace {

bool allNumbersFinite(const nlohmann::json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_structured()) {
    for (const auto& item : value) {
      if (!allNumbersFinite(item)) return false;
    }
  }
  return true;
}

// Every byte, retrying after interruptions and partial writes; a failed write (a closed pipe)
// leaves the exit code alone.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

void prepareProcess() {
  std::signal(SIGPIPE, SIG_IGN);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    ::dup2(devNull, STDERR_FILENO);
    ::close(devNull);
  }
}

std::optional<std::string> serialize(const nlohmann::json& report) {
  if (!allNumbersFinite(report)) return std::nullopt;
  try {
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

void writeReport(int fd, const nlohmann::json& report) {
  if (const auto text = serialize(report)) writeAll(fd, *text);
}

void exitNow(int code) { std::_Exit(code); }

}  // namespace HeadlessOutput

}  // namespace plinkhaven
