// Looks for a tray host: first a StatusNotifierWatcher on the session bus that has a host
// registered, else (on X11) an owner of the screen's XEmbed system-tray selection, checked at
// start and every 2 s while neither is there. Main thread.
#pragma once

#include "app/TrayHost.hpp"

#include <QDBusConnection>
#include <QTimer>

#include <functional>

class QDBusServiceWatcher;

namespace plinkhaven {

class TrayHostWatcher final : public TrayHost {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 2000;

  /// `xembedTray` answers whether an XEmbed tray runs now; empty off X11.
  TrayHostWatcher(QDBusConnection bus, std::function<bool()> xembedTray, QObject* parent = nullptr);

  bool available() const override { return available_; }

 private slots:
  /// Asks the watcher whether a host is registered; also run on its registration signals.
  void askWatcher();

 private:
  void pollXEmbed();
  void found();

  QDBusConnection bus_;
  std::function<bool()> xembedTray_;
  QDBusServiceWatcher* serviceWatcher_ = nullptr;
  QTimer poll_;
  bool available_ = false;
};

}  // namespace plinkhaven
