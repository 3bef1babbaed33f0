// Looks for a tray host: first a StatusNotifierWatcher on the session bus that has a host
// registered, else (on X11) an owner of the screen's XEmbed system-tray selection, checked at
// start and again whenever a tray manager announces itself or the session bus is lost. Nothing
// polls. Main thread.
#pragma once

#include "shell/TrayHost.hpp"

#include <QDBusConnection>

#include <functional>

class QDBusServiceWatcher;

namespace plinkhaven {

class TrayHostWatcher final : public TrayHost {
  Q_OBJECT

 public:
  /// `xembedTray` answers whether an XEmbed tray runs now; empty off X11.
  TrayHostWatcher(QDBusConnection bus, std::function<bool()> xembedTray, QObject* parent = nullptr);

  TrayKind kind() const override { return kind_; }
  QDBusConnection bus() const override { return bus_; }

 public slots:
  /// Asks `xembedTray` again: a tray manager announced itself.
  void checkXEmbed();
  /// The session bus went away: a status-notifier host is gone with it; an XEmbed tray, if there
  /// is one, takes its place.
  void busLost();

 private slots:
  /// Asks the watcher whether a host is registered; also run on its registration signals.
  void askWatcher();

 private:
  void found(TrayKind kind);

  QDBusConnection bus_;
  std::function<bool()> xembedTray_;
  QDBusServiceWatcher* serviceWatcher_ = nullptr;
  TrayKind kind_ = TrayKind::None;
  bool busGone_ = false;
};

}  // namespace plinkhaven
