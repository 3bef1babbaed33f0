// The program's one update controller, as the views see it. This build has no update client: a
// check is never possible and the notice says so. Main thread.
#pragma once

#include <QObject>
#include <QString>

namespace plinkhaven {

class UpdateController final : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
  Q_PROPERTY(bool automaticChecks READ automaticChecks NOTIFY automaticChecksChanged)
  Q_PROPERTY(bool automaticDownloads READ automaticDownloads NOTIFY automaticDownloadsChanged)
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
  Q_PROPERTY(QString channel READ channel CONSTANT)

 public:
  explicit UpdateController(QObject* parent = nullptr);

  bool canCheck() const { return false; }
  bool automaticChecks() const { return false; }
  bool automaticDownloads() const { return false; }
  QString notice() const { return notice_; }
  QString channel() const { return QStringLiteral("unavailable"); }

  /// Does nothing while no check is possible.
  Q_INVOKABLE void checkForUpdates() {}

 signals:
  void canCheckChanged();
  void automaticChecksChanged();
  void automaticDownloadsChanged();
  void noticeChanged();

 private:
  QString notice_;
};

}  // namespace plinkhaven
