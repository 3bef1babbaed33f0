// Debounces published settings: drops a value equal to the one before it and passes the last value
// of a burst once 80 ms have gone by without a newer one. Main thread.
#pragma once

#include "settings/AppSettings.hpp"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace plinkhaven {

class SettingsSaver : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDelayMs = 80;

  /// `save` runs on the main thread for each value that passes.
  explicit SettingsSaver(std::function<void(const AppSettings&)> save, QObject* parent = nullptr);

  /// Every published value, in order. A Qt signal replays nothing on connection, so the first
  /// value offered is a real change and passes.
  void offer(const AppSettings& value);
  /// A value waits for the delay to pass.
  bool pending() const { return timer_.isActive(); }

 private:
  std::function<void(const AppSettings&)> save_;
  std::optional<AppSettings> last_;
  AppSettings pending_;
  QTimer timer_;
};

}  // namespace plinkhaven
