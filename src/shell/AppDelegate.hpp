// The application shell: the tray icon and its menu, the settings and welcome windows, the status
// popover, quitting and reopening, and fixture mode's commands. Built once at launch on the one
// AppState and kept until the process ends. Main thread.
#pragma once

#include "app/AppState.hpp"
#include "common/Clock.hpp"
#include "common/Executor.hpp"
#include "shell/FixtureReplay.hpp"
#include "shell/MainMenu.hpp"
#include "shell/StatusPopover.hpp"
#include "shell/WindowFrames.hpp"

#include <QMenu>
#include <QObject>
#include <QQmlEngine>
#include <QQuickView>
#include <QRect>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace plinkhaven {

class OverlayController;
class Prompter;
class StatusItem;
class TrayHost;
class UpdateController;

struct AppDelegateOptions {
  Executor* main = nullptr;
  Clock* clock = nullptr;
  TrayHost* trayHost = nullptr;
  Prompter* prompter = nullptr;
  /// Fixture mode's folder; none in normal use.
  std::optional<std::filesystem::path> fixtureDirectory;
  /// Where window-frames.json is kept: the settings store's folder.
  std::filesystem::path framesFolder;
  /// Ends the event loop; terminate() calls it once the engine paused, or after a grace period.
  std::function<void()> exit;
  /// Where the tray icon is, empty when unknown; unset: the status item's own answer.
  std::function<QRect()> trayGeometry;
  /// Whether the popover, made ahead after launch, is also drawn once offscreen then; off only
  /// to measure its first opening without that.
  bool warmUpPopover = true;
};

class AppDelegate final : public QObject {
  Q_OBJECT

 public:
  /// The views' QML files, loaded by URL from the module's resources.
  static const QUrl kSettingsView;
  static const QUrl kWelcomeView;
  static const QUrl kStatusPopoverView;
  static const QUrl kPageView;

  static constexpr QSize kSettingsSize{980, 780};
  static constexpr QSize kSettingsMinimum{880, 620};
  static constexpr QSize kWelcomeSize{460, 570};

  AppDelegate(AppState& state, OverlayController& overlays, UpdateController& updates,
              AppDelegateOptions options, QObject* parent = nullptr);
  ~AppDelegate() override;

  /// The launch steps once the state exists: callbacks, updater, menu, settings, first window.
  void launch(bool launchedAtLogin);
  /// The status item and the overlays from the current settings.
  void applySettings();

  QMenu& menu() { return menu_; }
  StatusItem& statusItem() { return *statusItem_; }
  QQmlEngine& engine() { return engine_; }
  QQuickView* settingsWindow() const { return settings_.get(); }
  QQuickView* welcomeWindow() const { return welcome_.get(); }
  QQuickView* popover() const { return popover_.view(); }
  QQuickView* pageWindow() const { return page_.get(); }

 public slots:
  void showSettings();
  void showWelcome();
  void toggleStatusPopover();
  void checkForUpdates();
  void replayFixture();
  void openStatusFixture();
  /// Quitting: save; when that fails, ask; then terminate().
  void requestQuit();
  /// The last work of the process: save settings and frames, stop input, pause the engine, exit.
  void terminate();
  /// A second launch asked this one to come forward.
  void reopen();
  /// Shows a page or file we ship in our own window, where the desktop has nothing to show it.
  void showPage(const QUrl& page);

 public:
  /// A command of the main menu, from the tray menu or a window's shortcut.
  void run(MenuCommand command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void runShortcut(int index);
  void hideSettings();
  void closeSettings();
  void finishWelcome();
  void openTab(const QString& tab);
  void requestPermission();
  void importSound(const QString& category);
  void trayTriggered();

 private:
  void refreshToolTip();
  void buildMenu();
  void addShortcuts(QQuickView& view, bool withQuit);
  void placeSettings();
  void placeWelcome();
  void saveFrames();
  int firstWelcomePage() const;
  void writeSnapshot(int seconds);
  void bringForward(QQuickView& view);
  void connectPopover(QQuickView& view);
  /// Where the tray shows the icon; empty when unknown.
  QRect trayIconGeometry() const;

  AppState& state_;
  OverlayController& overlays_;
  UpdateController& updates_;
  AppDelegateOptions options_;
  std::optional<std::filesystem::path> fixture_;
  WindowFrames frames_;
  std::shared_ptr<FixtureReplaySteps> replay_;
  std::vector<MenuEntry> entries_;
  QMenu menu_;
  std::unique_ptr<StatusItem> statusItem_;
  // The engine outlives every view made on it.
  QQmlEngine engine_;
  std::unique_ptr<QQuickView> settings_;
  /// The saved frame the settings window was placed from, and the decorations it was placed with.
  std::optional<FrameRect> restoredFrame_;
  FrameMargins placedMargins_;
  std::unique_ptr<QQuickView> welcome_;
  FrameMargins welcomeMargins_;
  std::unique_ptr<QQuickView> page_;
  StatusPopover popover_;
  bool ending_ = false;
  /// "Show in task bar" was off at launch: the windows stay out of the task bar.
  bool skipTaskbar_ = false;
};

}  // namespace plinkhaven
