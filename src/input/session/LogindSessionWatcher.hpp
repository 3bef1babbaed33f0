// Follows this process's logind session: its LockedHint and Active properties, read once and then
// from PropertiesChanged signals sent by the owner of org.freedesktop.login1 only. All D-Bus calls
// are asynchronous. Main thread only.
#pragma once

#include "input/session/SecureInputMonitor.hpp"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

class QDBusPendingCallWatcher;

namespace plinkhaven {

class LogindSessionWatcher : public QObject {
  Q_OBJECT

 public:
  using Report = std::function<void(std::optional<SecureInputMonitor::SessionState>)>;
  struct Identity {
    pid_t pid;
    uid_t uid;
    std::string sessionID;  ///< $XDG_SESSION_ID, may be empty
  };

  /// Finds the session by our pid; failing that (user units run outside it) by $XDG_SESSION_ID;
  /// failing that the user's display session. `report` gets none when there is no session.
  LogindSessionWatcher(QDBusConnection bus, Identity identity, Report report);
  ~LogindSessionWatcher() override;

 private Q_SLOTS:
  void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

 private:
  void bySessionID();
  void byUserDisplay();
  void follow(const QString& sessionPath);
  void readAll();
  void apply(const QVariantMap& properties);
  void call(const QString& path, const QString& interface, const QString& method, const QVariantList& args,
            std::function<void(const QDBusMessage&)> onReply, std::function<void()> onError);

  QDBusConnection bus_;
  Identity identity_;
  Report report_;
  QString path_;
  SecureInputMonitor::SessionState state_;
};

}  // namespace plinkhaven
