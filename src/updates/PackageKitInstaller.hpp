// PackageKit's session service (the desktop's software installer) installs the package after its
// own confirmation. Main thread; the D-Bus call is asynchronous.
#pragma once

#include "updates/PackageInstaller.hpp"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace plinkhaven {

class PackageKitInstaller final : public PackageInstaller {
 public:
  /// `desktopId` names our desktop entry ("<app id>.desktop") for the installer's window.
  PackageKitInstaller(QDBusConnection bus, QString desktopId);

  void open(const std::filesystem::path& package, std::function<void(InstallOutcome)> done) override;

 private:
  QDBusConnection bus_;
  QString desktopId_;
  QObject context_;  ///< ends the pending calls' callbacks with this object
};

}  // namespace plinkhaven
