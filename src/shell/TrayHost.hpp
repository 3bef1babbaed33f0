// Whether the desktop has somewhere to show a tray icon, and which kind: a status-notifier host on
// the session bus (our own item) or an XEmbed tray (Qt's tray icon). Qt decides once per process,
// when its first tray icon is made, between its own status-notifier item and XEmbed, so Qt's icon
// is made only for an XEmbed tray. Main thread.
#pragma once

#include <QDBusConnection>
#include <QObject>

namespace plinkhaven {

enum class TrayKind { None, StatusNotifier, XEmbed };

class TrayHost : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  /// Latched once found, except that losing the session bus drops a status-notifier host.
  virtual TrayKind kind() const = 0;
  bool available() const { return kind() != TrayKind::None; }
  /// The session bus a status-notifier item is published on.
  virtual QDBusConnection bus() const = 0;

 signals:
  /// kind() changed.
  void changed();
};

}  // namespace plinkhaven
