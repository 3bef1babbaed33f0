// The shell's delegate on a central state of fakes, launched as after onboarding, for the view
// benchmarks: offscreen, with a present tray, a prompter that keeps the program open and no
// updater. Its views load from the module on the delegate's engine. Main thread.
#pragma once

#include "AppStateRig.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/Prompter.hpp"
#include "shell/TrayHost.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "shell/overlays/OverlayController.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plinkhaven::bench {

struct DelegateFixture {
  class PresentTray final : public TrayHost {
   public:
    TrayKind kind() const override { return TrayKind::XEmbed; }
    QDBusConnection bus() const override { return QDBusConnection(QString()); }
  };

  class KeepOpen final : public Prompter {
   public:
    QuitChoice askQuitWithoutSaving(const std::string&) override { return QuitChoice::KeepOpen; }
  };

  /// `name` names the scratch folder in the temporary directory; `stored`, when given, is the
  /// settings file the state starts from; `warmUpPopover` as in the program unless turned off.
  explicit DelegateFixture(const std::string& name, const std::optional<AppSettings>& stored = std::nullopt,
                           bool warmUpPopover = true)
      : folder(std::filesystem::temp_directory_path() / ("plinkhaven-bench-" + name)) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    rig.folder = folder;
    // The build's generated resources, so the brand image is drawn as in the program.
    rig.resources = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
                    "share" / "plinkhaven" / "Original";
    if (stored) rig.store(*stored);
    rig.start(false);
    AppDelegateOptions options;
    options.main = &rig.main;
    options.clock = &rig.clock;
    options.trayHost = &tray;
    options.prompter = &prompter;
    options.framesFolder = folder;
    options.exit = [] {};
    options.warmUpPopover = warmUpPopover;
    overlays = makeOverlayController(*rig.state, {});
    delegate = std::make_unique<AppDelegate>(*rig.state, *overlays, updates, std::move(options));
    delegate->launch(true);
  }
  ~DelegateFixture() {
    delegate.reset();
    overlays.reset();
    rig.state.reset();
    std::filesystem::remove_all(folder);
  }

  const std::filesystem::path folder;
  AppStateRig rig;
  PresentTray tray;
  KeepOpen prompter;
  std::unique_ptr<OverlayController> overlays;  // without panels
  UpdateController updates{nlohmann::json::object(), {}, {}};
  std::unique_ptr<AppDelegate> delegate;
};

/// Seconds from calling `step` to the next frame of the window it returns (a window it opened,
/// or one it changed); negative when it returns none or no frame came within 5 s.
inline double untilNextFrame(const std::function<QQuickWindow*()>& step) {
  QElapsedTimer timer;
  timer.start();
  QQuickWindow* window = step();
  if (window == nullptr) return -1;
  QEventLoop loop;
  bool swapped = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
    swapped = true;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  return swapped ? static_cast<double>(timer.nsecsElapsed()) * 1e-9 : -1;
}

}  // namespace plinkhaven::bench
