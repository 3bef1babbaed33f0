#include "app/RunApplication.hpp"

#include "app/AppState.hpp"
#include "app/CachedDeviceBackend.hpp"
#include "app/HeadMotionSource.hpp"
#include "app/QtExecutor.hpp"
#include "app/QuitDeadline.hpp"
#include "app/ShortcutRecordingMonitor.hpp"
#include "app/TerminationSignals.hpp"
#include "app/logind/LogindSleepWatcher.hpp"
#include "app/modes/OriginalFolder.hpp"
#include "audio/AudioService.hpp"
#include "audio/openal/OpenALGraph.hpp"
#include "audio/pipewire/OutputChoice.hpp"
#include "audio/pulse/PulseDevices.hpp"
#include "common/Clock.hpp"
#include "common/SerialQueue.hpp"
#include "input/InputService.hpp"
#include "settings/SettingsRecovery.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace {

/// The engine gets this long to pause before the program ends anyway.
constexpr int kSuspendGraceMs = 500;
/// From a quit request to the end of the process, whatever the teardown waits on.
constexpr int kQuitBudgetMs = 1000;

/// The program logs nothing; Qt's own warnings would go to standard error.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int runApplication(int argc, char** argv) {
  // First of all: a quit request during start-up is kept until the settings are loaded.
  TerminationSignals termination(kQuitBudgetMs);
  // Before any thread exists: setenv is not thread-safe.
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  qInstallMessageHandler(dropMessage);

  QCoreApplication app(argc, argv);
  QtExecutor mainExecutor(&app);
  SystemClock clock;

  AppStateServices services;
  services.makeAudio = [&](const std::filesystem::path& resources, const std::filesystem::path& custom,
                           AudioCallbacks callbacks) -> std::unique_ptr<IAudioService> {
    AudioService::Options options;
    options.root = resources;
    options.customDirectory = custom;
    options.onError = std::move(callbacks.onError);
    options.onReady = std::move(callbacks.onReady);
    options.onPreparation = std::move(callbacks.onPreparation);
    options.main = &mainExecutor;
    options.clock = &clock;
    options.graphs = OpenALGraph::factory(outputSinks());
    options.devices = std::make_shared<PulseDevices>();
    return std::make_unique<AudioService>(std::move(options));
  };
  services.input = InputService::forSession();
  auto devices = std::make_unique<CachedDeviceBackend>(std::make_unique<PulseDevices>(), mainExecutor);
  CachedDeviceBackend& deviceCache = *devices;
  services.devices = std::move(devices);
  services.sleep = std::make_unique<LogindSleepWatcher>(QDBusConnection::systemBus());
  services.makeMotion = [] { return std::make_unique<NullHeadMotionSource>(); };
  services.makeShortcutMonitor = [](AppState& state) {
    return std::make_unique<ShortcutRecordingMonitor>(state);
  };
  auto imports = std::make_unique<SerialQueue>("chimedesk.copy");
  // Copying and checking imports is background work; keep it behind the sound.
  imports->async([] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10); });
  services.importQueue = std::move(imports);
  services.main = &mainExecutor;
  services.clock = &clock;

  AppState state(originalFolder(), SettingsStore(), /*monitorInput=*/true, std::move(services));
  // A listing that came back different is applied at once, not at the next 2-second refresh.
  deviceCache.changed = [&state] { state.refreshDevices(); };

  // Every way out saves first and is then bounded by the quit deadline.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&state] {
    state.persist(state.settings());
    QuitDeadline::arm(kQuitBudgetMs);
  });
  bool ending = false;
  termination.listen([&] {
    if (std::exchange(ending, true)) return;
    state.persist(state.settings());
    state.input().stop();
    state.audio().suspend([&mainExecutor] { mainExecutor.post([] { QCoreApplication::quit(); }); });
    QTimer::singleShot(kSuspendGraceMs, &app, [] { QCoreApplication::quit(); });
  });
  return app.exec();
}
