// Builds the program's update controller on the real services: the libcurl client, PackageKit on
// the session bus, the desktop windows, updater.json, and a relaunch that hands the single-instance
// name over to the new process. Main thread, once.
#pragma once

#include "common/Executor.hpp"
#include "updates/UpdateController.hpp"

#include <QDBusConnection>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace plinkhaven {

/// A relaunch after a successful install call. The single-instance name is given up before the
/// new process starts, or that process would find it taken, ask this one to reopen and exit.
struct RelaunchSteps {
  std::function<void()> releaseName;
  /// Starts the installed program; false when it could not.
  std::function<bool()> startNew;
  /// Takes the name back when the new process did not start: this one keeps running.
  std::function<void()> reclaimName;
  /// The shell's orderly end of this process.
  std::function<void()> terminate;
};
void relaunch(const RelaunchSteps& steps);

struct UpdateSetup {
  Executor* main = nullptr;
  QDBusConnection sessionBus = QDBusConnection(QString());
  /// "PlinkhavenAppId": the single-instance bus name and the desktop entry's name.
  std::string appId;
  /// Started again after an install; the path of the installed file, not the replaced one.
  std::filesystem::path executable;
  /// Where updater.json lives: the settings folder.
  std::filesystem::path settingsFolder;
  std::function<void()> terminate;
};

std::unique_ptr<UpdateController> makeUpdateController(const InfoDictionary& info, UpdateSetup setup,
                                                       QObject* parent = nullptr);

}  // namespace plinkhaven
