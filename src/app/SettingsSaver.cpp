#include "app/SettingsSaver.hpp"

namespace plinkhaven {

SettingsSaver::SettingsSaver(std::function<void(const AppSettings&)> save, QObject* parent)
    : QObject(parent), save_(std::move(save)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] { save_(pending_); });
}

void SettingsSaver::offer(const AppSettings& value) {
  if (last_ && *last_ == value) return;
  last_ = value;
  pending_ = value;
  timer_.start();
}

}  // namespace plinkhaven
