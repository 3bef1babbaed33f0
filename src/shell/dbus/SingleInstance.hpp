// One running program per session: the first process owns the application id on the session bus
// and answers Reopen(); a later one asks it to reopen and ends. Main thread; claim() blocks for at
// most the Reopen call's 5 s.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

namespace plinkhaven {

class SingleInstance final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.northvale.Plinkhaven.Instance")

 public:
  static constexpr const char* kInterface = "com.northvale.Plinkhaven.Instance";
  static constexpr const char* kObjectPath = "/";
  static constexpr int kReopenTimeoutMs = 5000;

  enum class Claim {
    /// This process owns the name; reopenRequested() fires for each later launch.
    Primary,
    /// Another process owns it and was asked to reopen: exit 0.
    Reopened,
    /// Another process owns it and did not answer Reopen: exit 1.
    ReopenFailed,
    /// No session bus (or the name could not be asked for): run without the rule.
    NoBus,
  };

  SingleInstance(QDBusConnection bus, QString serviceName, QObject* parent = nullptr);

  /// Exports Reopen(), then asks for the name without queueing.
  Claim claim();

  /// The exit code of a process that ends after `claim`: 0 when the first one reopened, 1 when it
  /// did not answer; none when this process goes on.
  static std::optional<int> exitCodeAfter(Claim claim);

 public slots:
  Q_SCRIPTABLE void Reopen();

 signals:
  void reopenRequested();

 private:
  QDBusConnection bus_;
  QString serviceName_;
};

}  // namespace plinkhaven
