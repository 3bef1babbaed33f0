// The program's one owner of the updater: it builds the configuration from the information file,
// keeps updates off in fixture mode, runs user and scheduled checks through the update client,
// asks before installing, hands the verified package to the installer and relaunches. The views
// and the menu reach it through AppState.updates. Main thread.
#pragma once

#include "updates/PackageInstaller.hpp"
#include "updates/UpdateClient.hpp"
#include "updates/UpdateConfiguration.hpp"
#include "updates/UpdateWindows.hpp"
#include "updates/UpdaterState.hpp"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace plinkhaven {

/// "plinkhaven.updates": failures of the updater, in the program's log.
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)

class UpdateController final : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
  Q_PROPERTY(bool automaticChecks READ automaticChecks WRITE setAutomaticChecks NOTIFY automaticChecksChanged)
  Q_PROPERTY(bool automaticDownloads READ automaticDownloads WRITE setAutomaticDownloads NOTIFY
                 automaticDownloadsChanged)
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
  Q_PROPERTY(QString channel READ channel CONSTANT)

 public:
  using ClientFactory = std::function<std::unique_ptr<UpdateClient>(const UpdateConfiguration&)>;

  struct Services {
    /// Makes the client once the configuration is known; not called without one or in fixture mode.
    ClientFactory makeClient;
    std::unique_ptr<PackageInstaller> installer;
    std::unique_ptr<UpdateWindows> windows;
    /// The automatic settings and the last check time: updater.json in the settings folder.
    std::function<UpdaterState()> loadState;
    std::function<std::error_code(const UpdaterState&)> saveState;
    std::function<WallTime()> now = [] { return std::chrono::system_clock::now(); };
    /// After a successful install: start the new program and end this one.
    std::function<void()> relaunch;
  };

  static constexpr char kUnavailable[] =
      "Updates are unavailable in this build. Contact support for a fresh installer.";
  static constexpr char kDisabled[] = "Updates are disabled in this isolated test copy.";
  static constexpr char kCouldNotStart[] =
      "The updater could not start. Contact support for a fresh installer.";

  /// Never fails: what keeps updates off becomes the notice. A started updater looks at the
  /// schedule once the event loop runs, then every hour.
  UpdateController(const InfoDictionary& info, const ExpectedFeeds& feeds, Services services,
                   QObject* parent = nullptr);
  ~UpdateController() override;

  bool canCheck() const { return canCheck_; }
  bool automaticChecks() const { return state_.automaticChecks; }
  bool automaticDownloads() const { return state_.automaticDownloads; }
  /// Empty when updates work.
  QString notice() const { return notice_; }
  /// "stable", "beta", or "unavailable" without a configuration.
  QString channel() const { return channel_; }

  /// Saved in updater.json; ignored without an updater.
  void setAutomaticChecks(bool on);
  void setAutomaticDownloads(bool on);

  /// The user's check, with progress and result windows. Does nothing while `canCheck` is false.
  Q_INVOKABLE void checkForUpdates();
  /// The hourly look at the schedule: a background check when one is due.
  void checkScheduleNow();

 signals:
  void canCheckChanged();
  void automaticChecksChanged();
  void automaticDownloadsChanged();
  void noticeChanged();

 private:
  enum class Session { none, user, background };

  void begin(Session session);
  void finish();
  void checked(Result<std::optional<UpdateItem>, UpdateFailure> result);
  void download(const UpdateItem& item);
  void downloaded(Result<std::filesystem::path, UpdateFailure> result);
  void install(const std::filesystem::path& package);
  void fail(const UpdateFailure& failure);
  void setCanCheck(bool can);
  void save();

  Services services_;
  QString channel_ = QStringLiteral("unavailable");
  QString notice_;
  bool canCheck_ = false;
  UpdaterState state_;
  std::unique_ptr<UpdateClient> client_;
  Session session_ = Session::none;
  /// The user already agreed to install what is being downloaded.
  bool installAgreed_ = false;
  std::optional<UpdateItem> pending_;
  QTimer schedule_;
};

}  // namespace plinkhaven
