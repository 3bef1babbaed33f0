// Whether the desktop has somewhere to show a tray icon. Qt decides once per process, when the
// first tray icon is made, between a StatusNotifierItem host and an XEmbed tray, so no icon may be
// made before a host is known. Main thread.
#pragma once

#include <QObject>

namespace plinkhaven {

class TrayHost : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  /// Latched: once a host was seen, the icon is Qt's business.
  virtual bool available() const = 0;

 signals:
  /// Fired once, when available() becomes true.
  void appeared();
};

}  // namespace plinkhaven
