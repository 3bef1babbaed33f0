#include "shell/RunApplication.hpp"

#include "app/AppState.hpp"
#include "app/CachedDeviceBackend.hpp"
#include "app/HeadMotionSource.hpp"
#include "app/InfoFile.hpp"
#include "app/OutputDevices.hpp"
#include "app/QtExecutor.hpp"
#include "app/QuitDeadline.hpp"
#include "app/ShortcutRecordingMonitor.hpp"
#include "app/logind/LogindSleepWatcher.hpp"
#include "audio/AudioService.hpp"
#include "audio/hrtf/HrirSet.hpp"
#include "audio/hrtf/HrtfGraph.hpp"
#include "audio/pipewire/OutputChoice.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "common/Clock.hpp"
#include "common/SerialQueue.hpp"
#include "common/ThreadNames.hpp"
#include "common/XdgFolders.hpp"
#include "input/InputService.hpp"
#include "settings/SettingsStore.hpp"
#include "shell/AppDelegate.hpp"
#include "shell/ApplicationIcon.hpp"
#include "shell/ExecutablePath.hpp"
#include "shell/FixtureRules.hpp"
#include "shell/FrontEnd.hpp"
#include "shell/LaunchPresentation.hpp"
#include "shell/OutputWait.hpp"
#include "shell/ProgramStyle.hpp"
#include "shell/Prompter.hpp"
#include "shell/QtFileChooser.hpp"
#include "shell/QtMessageLog.hpp"
#include "shell/QtQuickBackend.hpp"
#include "shell/TerminationSignals.hpp"
#include "shell/TrayHostWatcher.hpp"
#include "shell/dbus/SingleInstance.hpp"
#include "shell/modes/OriginalFolder.hpp"
#include "shell/overlays/MakeOverlayController.hpp"
#include "shell/x11/XConnectionLoss.hpp"
#include "shell/x11/XEmbedTray.hpp"
#include "shell/x11/XServerProbe.hpp"
#include "shell/xdg/XdgAutostartLoginItem.hpp"
#include "updates/UpdateSetup.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QLoggingCategory>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace plinkhaven {

namespace {

Q_LOGGING_CATEGORY(lcApp, "plinkhaven.app")

/// From a quit request to the end of the process, whatever the teardown waits on.
constexpr int kQuitBudgetMs = 1000;
/// Each thread that allocates got a malloc arena of its own, whose free pages stayed resident; no
/// thread that allocates is a real-time one, so two arenas are shared by all.
constexpr int kMallocArenas = 2;

/// Everything is in place, the termination handler included.
void logStarted(bool windowed) {
  qCInfo(lcApp).noquote() << "Plinkhaven" << InfoFile::text(InfoFile::get(), "PlinkhavenVersion").c_str()
                          << "started"
                          << (windowed ? QGuiApplication::platformName() : QStringLiteral("headless"));
}

/// When keys start to be heard, for the start-up measurements: the capture may come up with the
/// state or later, once permission is granted.
void logListening(AppState& state) {
  if (state.monitoring()) {
    qCInfo(lcApp) << "listening for keys";
    return;
  }
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(&state, &AppState::inputHealthPublished, &state, [&state, once] {
    if (!state.monitoring()) return;
    QObject::disconnect(*once);
    qCInfo(lcApp) << "listening for keys";
  });
}

AppStateServices makeServices(QtExecutor& mainExecutor, Clock& clock, CachedDeviceBackend*& deviceCache,
                              const std::string& appId, bool windowed) {
  AppStateServices services;
  services.makeAudio = [&mainExecutor, &clock, windowed](
                           const std::filesystem::path& resources, const std::filesystem::path& custom,
                           AudioCallbacks callbacks) -> std::unique_ptr<IAudioService> {
    AudioService::Options options;
    options.root = resources;
    options.customDirectory = custom;
    options.onError = std::move(callbacks.onError);
    options.onReady = std::move(callbacks.onReady);
    options.onOutputTried = std::move(callbacks.onOutputTried);
    options.onOutput = std::move(callbacks.onOutput);
    options.onPreparation = std::move(callbacks.onPreparation);
    options.main = &mainExecutor;
    options.clock = &clock;
    options.graphs = HrtfGraph::factory(outputSinks());
    options.devices = std::make_shared<PulseDevices>();
    // Decoding the active profile beside the output's start: both stand before the first key.
    options.startupDecoders = 2;
    options.decodePreviews = windowed;
    return std::make_unique<AudioService>(std::move(options));
  };
  services.input = InputService::forSession();
  auto devices = std::make_unique<CachedDeviceBackend>(std::make_unique<PulseDevices>(), mainExecutor);
  deviceCache = devices.get();
  services.devices = std::move(devices);
  services.sleep = std::make_unique<LogindSleepWatcher>(QDBusConnection::systemBus());
  services.makeMotion = [] { return std::make_unique<NullHeadMotionSource>(); };
  services.makeShortcutMonitor = [](ShortcutRecordingMonitor::Consumer consume) {
    return std::make_unique<ShortcutRecordingMonitor>(std::move(consume));
  };
  services.login = std::make_unique<XdgAutostartLoginItem>(
      XdgAutostartLoginItem::entryPath(environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME"), appId),
      executablePath(), appId);
  if (windowed) {
    services.files = std::make_unique<QtFileChooser>();
  }
  auto imports = std::make_unique<SerialQueue>(threadName::kImport);
  // Copying and checking imports is background work; keep it behind the sound.
  imports->async([] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10); });
  services.importQueue = std::move(imports);
  services.openPage = [](const QUrl& page) { return QDesktopServices::openUrl(page); };
  services.main = &mainExecutor;
  services.clock = &clock;
  return services;
}

}  // namespace

int runApplication(int argc, char** argv) {
  ::mallopt(M_ARENA_MAX, kMallocArenas);  // before any thread
  // First of all: a quit request during start-up is kept until the settings are loaded.
  TerminationSignals termination(kQuitBudgetMs);
  // The first key after launch need not wait for it.
  HrirSet::readAhead(originalFolder().parent_path() / HrirSet::kPreparedName);
  QtMessageLog::install(
      QtMessageLog::defaultPath(environmentValue("XDG_STATE_HOME"), environmentValue("HOME")));
  const FrontEndChoice frontEnd =
      chooseFrontEnd(environmentValue("QT_QPA_PLATFORM"), environmentValue("DISPLAY"), xServerAnswers);
  const bool windowed = frontEnd.frontEnd == FrontEnd::Windowed;
  if (!frontEnd.platform.empty()) ::setenv("QT_QPA_PLATFORM", frontEnd.platform.c_str(), 1);
  const bool atLogin = launchedAtLogin(argc, argv);

  std::unique_ptr<QCoreApplication> app;
  if (windowed) {
    // Before the first window: without a GPU, Qt Quick's own software renderer costs a key a
    // fraction of what OpenGL on a software rasteriser does.
    qCInfo(lcApp) << applyQuickBackend().reason.c_str();
    auto gui = std::make_unique<QApplication>(argc, argv);
    applyProgramStyle(*gui);
    gui->setQuitOnLastWindowClosed(false);
    app = std::move(gui);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
    qCInfo(lcApp) << frontEnd.reason.c_str();
  }
  QCoreApplication::setApplicationName(QStringLiteral("Plinkhaven"));
  const std::string appId = InfoFile::appId();
  if (windowed) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(appId));
    QGuiApplication::setWindowIcon(applicationIcon(appId, originalFolder().parent_path()));
  }

  // Before the state: a second process starts no capture, engine or settings file.
  SingleInstance instance(QDBusConnection::sessionBus(), QString::fromStdString(appId));
  switch (instance.claim()) {
    case SingleInstance::Claim::Reopened:
      return 0;
    case SingleInstance::Claim::ReopenFailed:
      return 1;
    case SingleInstance::Claim::Primary:
    case SingleInstance::Claim::NoBus:
      break;
  }

  QtExecutor mainExecutor(app.get());
  const bool x11 = windowed && QGuiApplication::platformName() == QStringLiteral("xcb");
  // Before the state starts the capture, whose own handler passes other connections on to this one.
  std::optional<XConnectionLoss> displayLoss;
  if (x11) displayLoss.emplace(mainExecutor, kQuitBudgetMs);
  SystemClock clock;
  std::error_code ec;
  const std::optional<std::filesystem::path> fixture =
      fixtureDirectory(InfoFile::get(), std::filesystem::current_path(ec));
  CachedDeviceBackend* deviceCache = nullptr;
  SettingsStore store(fixture);
  const std::filesystem::path storeFolder = store.directory();
  AppState state(originalFolder(), std::move(store), /*monitorInput=*/!fixture,
                 makeServices(mainExecutor, clock, deviceCache, appId, windowed));
  // A listing that came back different is applied at once, not at the next 2-second refresh.
  QObject::connect(deviceCache, &CachedDeviceBackend::changed, &state,
                   [&state] { state.devices().refresh(); });
  QObject::connect(&state, &AppState::decodedSamplesChanged, app.get(), [&state, windowed] {
    // The bank is complete: give back the pages of the decoders' freed buffers (the windowed
    // program trims once its views have loaded).
    if (!windowed) ::malloc_trim(0);
    qCInfo(lcApp) << "sound engine ready:" << state.decodedSamples() << "samples decoded";
  });
  logListening(state);

  // Every way out saves first and is then bounded by the quit deadline.
  QObject::connect(app.get(), &QCoreApplication::aboutToQuit, [&state] {
    state.persist(state.settings());
    QuitDeadline::arm(kQuitBudgetMs);
  });
  if (displayLoss) displayLoss->listen([&state] { return state.persist(state.settings()); });
  const auto quit = [] { QCoreApplication::quit(); };
  bool ending = false;
  const auto endHeadless = [&] {
    if (!std::exchange(ending, true)) endRun(state, mainExecutor, *app, quit);
  };
  if (!windowed) {
    termination.listen(endHeadless);
    logStarted(windowed);
    return app->exec();
  }

  // Only the windowed program checks for updates. Loading the transfer library took a tenth of a
  // second, so it comes after the capture and the engine have started: keys first.
  initUpdateTransfers();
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
  QtPrompter prompter;
  AppDelegateOptions options;
  options.main = &mainExecutor;
  options.clock = &clock;
  options.trayHost = &trayHost;
  options.prompter = &prompter;
  options.fixtureDirectory = fixture;
  options.framesFolder = storeFolder;
  options.exit = quit;
  // Until the delegate is made, the windowed program ends as the headless one does.
  std::unique_ptr<AppDelegate> delegate;
  end = [&] {
    if (delegate) {
      delegate->terminate();
    } else {
      endHeadless();
    }
  };
  termination.listen([&end] { end(); });
  bool reopenWanted = false;
  QObject::connect(&instance, &SingleInstance::reopenRequested, app.get(), [&] {
    if (delegate) {
      delegate->reopen();
    } else {
      reopenWanted = true;
    }
  });
  // Keys first: the tray, the views and the engine that loads them come once the sound output has
  // started, so the keys typed meanwhile are read and heard without waiting for them.
  afterOutputTried(state, *app, [&] {
    if (ending) return;
    delegate = std::make_unique<AppDelegate>(state, *overlays, *updates, std::move(options));
    delegate->launch(atLogin);
    if (reopenWanted) delegate->reopen();
    // Loading the views freed much of what it allocated; give those pages back.
    ::malloc_trim(0);
  });
  logStarted(windowed);
  return app->exec();
}

}  // namespace plinkhaven
