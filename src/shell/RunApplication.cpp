#include "shell/RunApplication.hpp"

#include "app/AppState.hpp"
#include "app/InfoFile.hpp"
#include "app/QtExecutor.hpp"
#include "app/ShortcutRecordingMonitor.hpp"
#include "common/Clock.hpp"
#include "common/XdgFolders.hpp"
#include "settings/SettingsStore.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/ApplicationIcon.hpp"
#include "shell/ExecutablePath.hpp"
#include "shell/FixtureRules.hpp"
#include "shell/FrontEnd.hpp"
#include "shell/HeadlessProgram.hpp"
#include "shell/LaunchPresentation.hpp"
#include "shell/OutputWait.hpp"
#include "shell/PageOpener.hpp"
#include "shell/PlatformPluginProbe.hpp"
#include "shell/ProgramCore.hpp"
#include "shell/ProgramStyle.hpp"
#include "shell/Prompter.hpp"
#include "shell/QtFileChooser.hpp"
#include "shell/QtQuickBackend.hpp"
#include "shell/RunHeadless.hpp"
#include "shell/TerminationSignals.hpp"
#include "shell/TrayHostWatcher.hpp"
#include "shell/dbus/SessionBusLoss.hpp"
#include "shell/dbus/SingleInstance.hpp"
#include "shell/modes/OriginalFolder.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "shell/wayland/WaylandProbe.hpp"
#include "shell/x11/XConnectionLoss.hpp"
#include "shell/x11/XEmbedTray.hpp"
#include "shell/x11/XServerProbe.hpp"
#include "shell/x11/XcbSupport.hpp"
#include "updates/UpdateSetup.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QQuickWindow>

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace plinkhaven {

namespace {

/// How long the X server may take to answer before the windows are torn down.
constexpr int kTeardownProbeMs = 200;

/// Runs `work` once `window` has drawn its first frame or is gone, or at once when no window shows.
void afterFirstFrame(QQuickWindow* window, QObject& context, std::function<void()> work) {
  if (window == nullptr || !window->isVisible()) {
    work();
    return;
  }
  auto pending = std::make_shared<std::function<void()>>(std::move(work));
  const auto once = [pending] {
    if (const std::function<void()> run = std::exchange(*pending, nullptr)) run();
  };
  QObject::connect(window, &QQuickWindow::frameSwapped, &context, once, Qt::SingleShotConnection);
  QObject::connect(window, &QObject::destroyed, &context, once, Qt::SingleShotConnection);
}

}  // namespace

int runApplication(int argc, char** argv) {
  limitMallocArenas();  // before any thread
  // First of all: a quit request during start-up is kept until the settings are loaded, also
  // across the switch to the headless program.
  TerminationSignals::holdUntilInstalled();
  const FrontEndChoice frontEnd = chooseFrontEnd(
      {environmentValue("QT_QPA_PLATFORM"), environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY")},
      {.xServerAnswers = xServerAnswers,
       .waylandAnswers = waylandCompositorAnswers,
       .pluginProblem = qtPlatformPluginProblem});
  if (frontEnd.frontEnd == FrontEnd::Headless) {
    HeadlessStart start{.reason = frontEnd.reason, .launcher = executablePath(), .failure = {}};
    start.failure = execHeadlessProgram(executablePath(), argv, start);
    return runHeadlessApplication(argc, argv, start);
  }
  TerminationSignals termination(kQuitBudgetMs);
  startProgram();
  if (!frontEnd.fallback.empty()) {
    qCInfo(lcProgram) << (frontEnd.fallback + "; using the " + frontEnd.platform + " platform").c_str();
  }
  if (!frontEnd.platform.empty()) ::setenv("QT_QPA_PLATFORM", frontEnd.platform.c_str(), 1);
  const bool atLogin = launchedAtLogin(argc, argv);

  // Before the first window: without a GPU, Qt Quick's own software renderer costs a key a
  // fraction of what OpenGL on a software rasteriser does.
  qCInfo(lcProgram) << applyQuickBackend().reason.c_str();
  QApplication app(argc, argv);
  applyProgramStyle(app);
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::setApplicationName(QStringLiteral("Plinkhaven"));
  const std::string appId = InfoFile::appId();
  QGuiApplication::setDesktopFileName(QString::fromStdString(appId));

  // Before the state: a second process starts no capture, engine or settings file.
  SingleInstance instance(QDBusConnection::sessionBus(), QString::fromStdString(appId));
  if (const auto exitCode = SingleInstance::exitCodeAfter(instance.claim())) return *exitCode;

  QtExecutor mainExecutor(&app);
  const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
  // Before the state starts the capture, whose own handler passes other connections on to this one.
  std::optional<XConnectionLoss> displayLoss;
  if (x11) displayLoss.emplace(mainExecutor, kQuitBudgetMs);
  SystemClock clock;
  std::error_code ec;
  const std::optional<std::filesystem::path> fixture =
      fixtureDirectory(InfoFile::get(), std::filesystem::current_path(ec));
  SettingsStore store(fixture);
  const std::filesystem::path storeFolder = store.directory();
  ProgramServices services =
      makeProgramServices(mainExecutor, clock, appId, executablePath(), /*windowed=*/true);
  services.services.files = std::make_unique<QtFileChooser>();
  // Where the desktop has no application for a page, our own window shows it, once there are windows.
  AppDelegate* windows = nullptr;
  services.services.openPage = [opener = PageOpener(PageOpener::desktopSeams([&windows](const QUrl& page) {
                                  if (windows != nullptr) windows->showPage(page);
                                }))](const QUrl& page) { return opener.open(page); };
  services.services.makeShortcutMonitor = [](ShortcutRecordingMonitor::Consumer consume) {
    return std::make_unique<ShortcutRecordingMonitor>(std::move(consume));
  };
  CachedDeviceBackend& devices = *services.devices;
  AppState state(originalFolder(), std::move(store), /*monitorInput=*/!fixture, std::move(services.services));
  followState(state, app, devices, /*windowed=*/true);

  if (displayLoss) {
    displayLoss->listen([&state] {
      state.finishInput();
      return state.persist(state.settings());
    });
  }
  const auto quit = [] { QCoreApplication::quit(); };
  bool ending = false;
  const auto endEarly = [&] {
    if (!std::exchange(ending, true)) endRun(state, mainExecutor, app, quit);
  };

  const std::unique_ptr<OverlayController> overlays = makeOverlayController(state);
  // Without update settings in the build the controller only explains why there are no updates.
  // A relaunch after an install ends this process the shell's way; the delegate is made below.
  std::function<void()> end;
  const std::unique_ptr<UpdateController> updates =
      makeUpdateController(InfoFile::get(), {.main = &mainExecutor,
                                             .sessionBus = QDBusConnection::sessionBus(),
                                             .appId = appId,
                                             .executable = executablePath(),
                                             .settingsFolder = storeFolder,
                                             .terminate = [&end] { end(); }});
  TrayHostWatcher trayHost(QDBusConnection::sessionBus(), x11 ? xembedTrayPresent : std::function<bool()>());
  XEmbedTrayAnnouncements trayAnnouncements;
  QObject::connect(&trayAnnouncements, &XEmbedTrayAnnouncements::announced, &trayHost,
                   &TrayHostWatcher::checkXEmbed);
  SessionBusLoss busLoss(QDBusConnection::sessionBus());
  QObject::connect(&busLoss, &SessionBusLoss::lost, &trayHost, &TrayHostWatcher::busLost);
  QtPrompter prompter;
  AppDelegateOptions options;
  options.main = &mainExecutor;
  options.clock = &clock;
  options.trayHost = &trayHost;
  options.prompter = &prompter;
  options.fixtureDirectory = fixture;
  options.framesFolder = storeFolder;
  options.exit = quit;
  // Until the delegate is made, the program ends as the headless one does.
  std::unique_ptr<AppDelegate> delegate;
  end = [&] {
    if (delegate) {
      delegate->terminate();
    } else {
      endEarly();
    }
  };
  termination.listen([&end] { end(); });
  bool reopenWanted = false;
  QObject::connect(&instance, &SingleInstance::reopenRequested, &app, [&] {
    if (delegate) {
      delegate->reopen();
    } else {
      reopenWanted = true;
    }
  });
  // Keys first: the tray, the views and the engine that loads them come once the sound output has
  // started, so the keys typed meanwhile are read and heard without waiting for them.
  afterOutputTried(state, app, [&] {
    if (ending) return;
    delegate = std::make_unique<AppDelegate>(state, *overlays, *updates, std::move(options));
    windows = delegate.get();
    delegate->launch(atLogin);
    // Looking the icon up in the icon theme took a fiftieth of a second: after the first window's
    // first frame, which then takes the icon as the windows made later do.
    afterFirstFrame(
        delegate->welcomeWindow() != nullptr ? delegate->welcomeWindow() : delegate->settingsWindow(), app,
        [appId] { QGuiApplication::setWindowIcon(applicationIcon(appId, originalFolder().parent_path())); });
    if (reopenWanted) delegate->reopen();
    // Loading the views freed much of what it allocated; give those pages back.
    ::malloc_trim(0);
  });
  logStarted(QGuiApplication::platformName());
  const int status = QApplication::exec();
  // The settings are saved and the sound has stopped. Tearing the windows down waits on the X
  // server for each of them: a frozen server would hold the end until the quit deadline.
  const auto* x11Application = xcb::x11Application();
  if (x11Application != nullptr && !xServerAnswersWithin(x11Application->connection(), kTeardownProbeMs)) {
    qCWarning(lcProgram) << "the X server does not answer: ending without closing the windows";
    ::_exit(status);
  }
  return status;
}

}  // namespace plinkhaven
