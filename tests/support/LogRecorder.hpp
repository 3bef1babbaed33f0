// Records the program's own Qt log messages ("plinkhaven.*" categories) as "category: text" lines
// while it lives, in place of the handler it found. Header-only; one at a time; main thread.
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plinkhaven {

class LogRecorder {
 public:
  LogRecorder() : previous_(qInstallMessageHandler(&LogRecorder::record)) { lines().clear(); }
  ~LogRecorder() { qInstallMessageHandler(previous_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  /// Every line so far, in order; take() also forgets them.
  const std::vector<std::string>& all() const { return lines(); }
  std::vector<std::string> take() { return std::exchange(lines(), {}); }

 private:
  static std::vector<std::string>& lines() {
    static std::vector<std::string> recorded;
    return recorded;
  }

  static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    const std::string_view category = context.category != nullptr ? context.category : "";
    if (!category.starts_with("plinkhaven.")) return;
    lines().push_back(std::string(category) + ": " + text.toStdString());
  }

  QtMessageHandler previous_;
};

}  // namespace plinkhaven
