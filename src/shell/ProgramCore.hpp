// What the windowed and the headless program share: the services of the central state on this
// machine, what follows the state for the log and the heap, and the last steps of a run. Qt Core
// and D-Bus only, so the headless program maps no graphics library.
#pragma once

#include "app/AppState.hpp"

#include <QLoggingCategory>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

class QCoreApplication;
class QObject;

namespace plinkhaven {

class CachedDeviceBackend;
class Clock;
class Executor;
class QtExecutor;

Q_DECLARE_LOGGING_CATEGORY(lcProgram)

/// From a quit request to the end of the process, whatever the teardown waits on.
inline constexpr int kQuitBudgetMs = 1000;

/// Before any thread: each thread that allocates got a malloc arena of its own, whose free pages
/// stayed resident; no thread that allocates is a real-time one, so two arenas are shared by all.
void limitMallocArenas();

/// Once the termination handlers are in place: reads the head responses ahead, so that the first
/// key after launch need not wait for them, and opens the log.
void startProgram();

struct ProgramServices {
  AppStateServices services;
  /// The device listing the state reads through, owned by `services`.
  CachedDeviceBackend* devices = nullptr;
};

/// The state's services on this machine. `launcher` is the program the login item starts;
/// `windowed` decodes the picker's previews ahead. The windowed program adds what serves its
/// windows: the file chooser, the page opener and shortcut recording.
ProgramServices makeProgramServices(QtExecutor& main, Clock& clock, const std::string& appId,
                                    const std::filesystem::path& launcher, bool windowed);

/// Refreshes the devices when their listing changed, logs when the engine is ready and when keys
/// are heard, and saves at the application's quit. Without windows the heap is trimmed once the
/// bank is complete (the windowed program trims once its views have loaded).
void followState(AppState& state, QCoreApplication& app, CachedDeviceBackend& devices, bool windowed);

/// Everything is in place, the termination handler included.
void logStarted(const QString& frontEnd);

/// The last steps of every run: save the settings, stop input capture, pause the engine, then
/// `exit` once it paused or after the grace period, whichever comes first.
void endRun(AppState& state, Executor& main, QObject& context, const std::function<void()>& exit);

}  // namespace plinkhaven
