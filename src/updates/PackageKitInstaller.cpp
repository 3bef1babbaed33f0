#include "updates/PackageKitInstaller.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace plinkhaven {

namespace {

constexpr char kService[] = "org.freedesktop.PackageKit";
constexpr char kPath[] = "/org/freedesktop/PackageKit";
constexpr char kInterface[] = "org.freedesktop.PackageKit.Modify2";
/// The call returns once the user has answered and the installation ended.
constexpr int kInstallTimeoutMs = 60 * 60 * 1000;

bool serviceAvailable(const QDBusConnection& bus) {
  const QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
  if (daemon == nullptr) return false;
  if (daemon->isServiceRegistered(kService).value()) return true;
  return daemon->activatableServiceNames().value().contains(kService);
}

}  // namespace

PackageKitInstaller::PackageKitInstaller(QDBusConnection bus, QString desktopId)
    : bus_(std::move(bus)), desktopId_(std::move(desktopId)) {}

void PackageKitInstaller::open(const std::filesystem::path& package,
                               std::function<void(InstallOutcome)> done) {
  if (!serviceAvailable(bus_)) {
    done({InstallOutcome::Kind::manual, {}});
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "InstallPackageFiles");
  call << QStringList{QString::fromStdString(package.string())} << QString() << desktopId_ << QVariantMap();
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kInstallTimeoutMs), &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                     const QDBusPendingReply<> reply = *finished;
                     finished->deleteLater();
                     if (reply.isError())
                       done({InstallOutcome::Kind::failed, reply.error().message().toStdString()});
                     else
                       done({InstallOutcome::Kind::installed, {}});
                   });
}

}  // namespace plinkhaven
