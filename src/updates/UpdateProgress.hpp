// What the progress window shows: the phase, the bytes so far and a Cancel that may be offered.
// The QML window binds to it. Main thread.
#pragma once

#include "updates/UpdateTexts.hpp"

#include <QObject>
#include <QString>

#include <functional>

namespace plinkhaven {

class UpdateProgress final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString detail READ detail NOTIFY changed)
  Q_PROPERTY(double fraction READ fraction NOTIFY changed)
  Q_PROPERTY(bool cancellable READ cancellable NOTIFY changed)

 public:
  using QObject::QObject;

  QString title() const { return title_; }
  QString detail() const { return detail_; }
  /// 0…1, or -1 while there is no measure.
  double fraction() const { return fraction_; }
  bool cancellable() const { return static_cast<bool>(cancel_); }

  void set(UpdatePhase phase, uint64_t bytes, uint64_t total, std::function<void()> cancel);
  /// The Cancel button; runs the cancel action once.
  Q_INVOKABLE void cancel();

 signals:
  void changed();

 private:
  QString title_;
  QString detail_;
  double fraction_ = -1;
  std::function<void()> cancel_;
};

}  // namespace plinkhaven
