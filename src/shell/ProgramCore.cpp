#include "shell/ProgramCore.hpp"

#include "app/CachedDeviceBackend.hpp"
#include "app/HeadMotionSource.hpp"
#include "app/InfoFile.hpp"
#include "app/OutputDevices.hpp"
#include "app/QtExecutor.hpp"
#include "app/QuitDeadline.hpp"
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
#include "shell/QtMessageLog.hpp"
#include "shell/modes/OriginalFolder.hpp"
#include "shell/xdg/XdgAutostartLoginItem.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace plinkhaven {

Q_LOGGING_CATEGORY(lcProgram, "plinkhaven.app")

namespace {

constexpr int kMallocArenas = 2;
/// The engine gets this long to pause before the program ends anyway.
constexpr int kSuspendGraceMs = 500;

/// When keys start to be heard, for the start-up measurements: the capture may come up with the
/// state or later, once permission is granted.
void logListening(AppState& state) {
  if (state.monitoring()) {
    qCInfo(lcProgram) << "listening for keys";
    return;
  }
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(&state, &AppState::inputHealthPublished, &state, [&state, once] {
    if (!state.monitoring()) return;
    QObject::disconnect(*once);
    qCInfo(lcProgram) << "listening for keys";
  });
}

}  // namespace

void limitMallocArenas() { ::mallopt(M_ARENA_MAX, kMallocArenas); }

void startProgram() {
  // The log first, so that a refused head-response file is written down.
  QtMessageLog::install(
      QtMessageLog::defaultPath(environmentValue("XDG_STATE_HOME"), environmentValue("HOME")));
  HrirSet::readAhead(originalFolder().parent_path() / HrirSet::kPreparedName,
                     [](const std::string& line) { qCWarning(lcProgram).noquote() << line.c_str(); });
}

ProgramServices makeProgramServices(QtExecutor& main, Clock& clock, const std::string& appId,
                                    const std::filesystem::path& launcher, bool windowed) {
  ProgramServices made;
  AppStateServices& services = made.services;
  services.makeAudio = [&main, &clock, windowed](const std::filesystem::path& resources,
                                                 const std::filesystem::path& custom,
                                                 AudioCallbacks callbacks) -> std::unique_ptr<IAudioService> {
    AudioService::Options options;
    options.root = resources;
    options.customDirectory = custom;
    options.onError = std::move(callbacks.onError);
    options.onReady = std::move(callbacks.onReady);
    options.onOutputTried = std::move(callbacks.onOutputTried);
    options.onOutput = std::move(callbacks.onOutput);
    options.onPreparation = std::move(callbacks.onPreparation);
    options.main = &main;
    options.clock = &clock;
    options.graphs = HrtfGraph::factory(outputSinks());
    options.devices = std::make_shared<PulseDevices>();
    // The active profile is decoded beside the output's start and between the first keys.
    options.startupDecoders = 2;
    options.decodePreviews = windowed;
    return std::make_unique<AudioService>(std::move(options));
  };
  services.input = InputService::forSession();
  auto devices = std::make_unique<CachedDeviceBackend>(std::make_unique<PulseDevices>(), main);
  made.devices = devices.get();
  services.devices = std::move(devices);
  services.sleep = std::make_unique<LogindSleepWatcher>(QDBusConnection::systemBus());
  services.makeMotion = [] { return std::make_unique<NullHeadMotionSource>(); };
  services.login = std::make_unique<XdgAutostartLoginItem>(
      XdgAutostartLoginItem::entryPath(environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME"), appId),
      launcher, appId);
  auto imports = std::make_unique<SerialQueue>(threadName::kImport);
  // Copying and checking imports is background work; keep it behind the sound.
  imports->async([] { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10); });
  services.importQueue = std::move(imports);
  services.main = &main;
  services.clock = &clock;
  return made;
}

void followState(AppState& state, QCoreApplication& app, CachedDeviceBackend& devices, bool windowed) {
  // A listing that came back different is applied at once, not at the next 2-second refresh.
  QObject::connect(&devices, &CachedDeviceBackend::changed, &state, [&state] { state.devices().refresh(); });
  QObject::connect(&state, &AppState::decodedSamplesChanged, &app, [&state, windowed] {
    // The bank is complete: give back the pages of the decoders' freed buffers.
    if (!windowed) ::malloc_trim(0);
    qCInfo(lcProgram) << "sound engine ready:" << state.decodedSamples() << "samples decoded";
  });
  logListening(state);
  // Every way out saves first and is then bounded by the quit deadline.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&state] {
    state.finishInput();
    state.persist(state.settings());
    QuitDeadline::arm(kQuitBudgetMs);
  });
}

void logStarted(const QString& frontEnd) {
  qCInfo(lcProgram).noquote() << "Plinkhaven" << InfoFile::text(InfoFile::get(), "PlinkhavenVersion").c_str()
                              << "started" << frontEnd;
}

void endRun(AppState& state, Executor& main, QObject& context, const std::function<void()>& exit) {
  state.finishInput();
  state.persist(state.settings());
  state.audio().suspend([&main, exit] { main.post(exit); });
  QTimer::singleShot(kSuspendGraceMs, &context, exit);
}

}  // namespace plinkhaven
