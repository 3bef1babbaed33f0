// Tells when the session bus connection is lost (its daemon ended): what needs the bus then
// stops or falls back, and the program carries on. Main thread.
#pragma once

#include <QDBusConnection>
#include <QObject>

namespace plinkhaven {

class SessionBusLoss final : public QObject {
  Q_OBJECT

 public:
  explicit SessionBusLoss(QDBusConnection bus, QObject* parent = nullptr);

 signals:
  /// Once, when the connection closed.
  void lost();

 private slots:
  void disconnected();

 private:
  QDBusConnection bus_;
  bool lost_ = false;
};

}  // namespace plinkhaven
