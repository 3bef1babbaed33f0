#include "shell/QtMessageLog.hpp"

#include "common/UniqueFd.hpp"
#include "common/XdgFolders.hpp"

#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <mutex>

namespace plinkhaven {

namespace {

struct LogTarget {
  std::mutex mutex;
  std::filesystem::path file;
  std::uintmax_t maxBytes = QtMessageLog::kMaxBytes;
};

LogTarget& target() {
  static LogTarget instance;
  return instance;
}

const char* typeName(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return "debug";
    case QtInfoMsg:
      return "info";
    case QtWarningMsg:
      return "warning";
    case QtCriticalMsg:
      return "critical";
    case QtFatalMsg:
      return "fatal";
  }
  return "message";
}

std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  char withMillis[48];
  std::snprintf(withMillis, sizeof withMillis, "%.*s.%03lld", static_cast<int>(length), text,
                static_cast<long long>(millis));
  return withMillis;
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const char* category = context.category != nullptr ? context.category : "default";
  QtMessageLog::append(timestamp() + " " + typeName(type) + " " + category + ": " + message.toStdString() +
                       "\n");
}

UniqueFd openLog(const std::filesystem::path& file) {
  return UniqueFd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600));
}

}  // namespace

std::filesystem::path QtMessageLog::defaultPath(const std::optional<std::string>& xdgStateHome,
                                                const std::optional<std::string>& home) {
  const std::filesystem::path state = xdgBaseFolder(xdgStateHome, home, ".local/state");
  if (state.empty()) return {};
  return state / "plinkhaven" / "plinkhaven.log";
}

void QtMessageLog::install(std::filesystem::path file, std::uintmax_t maxBytes) {
  {
    LogTarget& log = target();
    const std::lock_guard lock(log.mutex);
    log.file = std::move(file);
    log.maxBytes = maxBytes;
    if (!log.file.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(log.file.parent_path().parent_path(), ec);
      // Only our own folder is made private; the state folder above it is the user's.
      ::mkdir(log.file.parent_path().c_str(), 0700);
    }
  }
  qInstallMessageHandler(handleMessage);
}

void QtMessageLog::append(const std::string& line) {
  LogTarget& log = target();
  const std::lock_guard lock(log.mutex);
  if (log.file.empty()) return;
  UniqueFd fd = openLog(log.file);
  if (!fd) return;
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 &&
      static_cast<std::uintmax_t>(info.st_size) + line.size() > log.maxBytes && info.st_size > 0) {
    fd.reset();
    std::filesystem::path older = log.file;
    older += ".1";
    if (::rename(log.file.c_str(), older.c_str()) != 0) return;
    fd = openLog(log.file);
    if (!fd) return;
  }
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(fd.get(), data, left);
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace plinkhaven
