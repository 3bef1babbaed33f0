#include "shell/RunHeadless.hpp"

#include "app/AppState.hpp"
#include "app/InfoFile.hpp"
#include "app/QtExecutor.hpp"
#include "common/Clock.hpp"
#include "settings/SettingsStore.hpp"
#include "shell/FixtureRules.hpp"
#include "shell/ProgramCore.hpp"
#include "shell/TerminationSignals.hpp"
#include "shell/dbus/SingleInstance.hpp"
#include "shell/modes/OriginalFolder.hpp"

#include <QCoreApplication>
#include <QDBusConnection>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace plinkhaven {

int runHeadlessApplication(int argc, char** argv, const HeadlessStart& start) {
  limitMallocArenas();
  TerminationSignals termination(kQuitBudgetMs);
  startProgram();
  QCoreApplication app(argc, argv);
  qCInfo(lcProgram) << start.reason.c_str();
  if (!start.failure.empty()) qCWarning(lcProgram) << start.failure.c_str();
  QCoreApplication::setApplicationName(QStringLiteral("Plinkhaven"));
  const std::string appId = InfoFile::appId();

  // Before the state: a second process starts no capture, engine or settings file.
  SingleInstance instance(QDBusConnection::sessionBus(), QString::fromStdString(appId));
  if (const auto exitCode = SingleInstance::exitCodeAfter(instance.claim())) return *exitCode;

  QtExecutor mainExecutor(&app);
  SystemClock clock;
  std::error_code ec;
  const std::optional<std::filesystem::path> fixture =
      fixtureDirectory(InfoFile::get(), std::filesystem::current_path(ec));
  ProgramServices services =
      makeProgramServices(mainExecutor, clock, appId, start.launcher, /*windowed=*/false);
  CachedDeviceBackend& devices = *services.devices;
  AppState state(originalFolder(), SettingsStore(fixture), /*monitorInput=*/!fixture,
                 std::move(services.services));
  followState(state, app, devices, /*windowed=*/false);

  bool ending = false;
  termination.listen([&] {
    if (!std::exchange(ending, true)) endRun(state, mainExecutor, app, [] { QCoreApplication::quit(); });
  });
  logStarted(QStringLiteral("headless"));
  return app.exec();
}

}  // namespace plinkhaven
