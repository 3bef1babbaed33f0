#include "updates/UpdateSetup.hpp"

#include "settings/StrictJson.hpp"
#include "updates/BuildFeeds.hpp"
#include "updates/CurlLibrary.hpp"
#include "updates/CurlUpdateClient.hpp"
#include "updates/PackageKitInstaller.hpp"
#include "updates/QtUpdateWindows.hpp"

#include <QProcess>

namespace plinkhaven {

namespace {

/// The value under `key` as `read` takes it, else `fallback`: the configuration is checked
/// elsewhere, these only describe the running build.
template <class T>
T infoValue(const InfoDictionary& info, const char* key, T (*read)(const nlohmann::json&, std::string_view),
            T fallback) {
  try {
    if (info.is_object() && info.contains(key)) return read(info.at(key), key);
  } catch (const DecodeError&) {
  }
  return fallback;
}

/// curl_global_init, once, on the main thread before any transfer. Threads that exist meanwhile must
/// not use libcurl or change the environment (libcurl is thread-safe to initialise from 7.84 on).
void initUpdateTransfers() {
  const auto& curl = CurlLibrary::get();
  if (!curl) {
    qCWarning(lcUpdates, "%s", curl.error().c_str());
    return;
  }
  if (const CURLcode code = curl.value().globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
    qCWarning(lcUpdates, "libcurl did not initialise: %s", curl.value().easyStrerror(code));
}

}  // namespace

void relaunch(const RelaunchSteps& steps) {
  steps.releaseName();
  if (!steps.startNew()) {
    qCWarning(lcUpdates, "The updated program could not be started; this one keeps running");
    steps.reclaimName();
    return;
  }
  steps.terminate();
}

std::unique_ptr<UpdateController> makeUpdateController(const InfoDictionary& info, UpdateSetup setup,
                                                       QObject* parent) {
  const std::string version = infoValue(info, "PlinkhavenVersion", StrictJson::readText, std::string());

  UpdateController::Services services;
  services.makeClient = [main = setup.main, version,
                         build = infoValue(info, "PlinkhavenBuild", StrictJson::readUInt64, uint64_t{0}),
                         arch = infoValue(info, "PlinkhavenArch", StrictJson::readText, std::string())](
                            const UpdateConfiguration& configuration) {
    CurlUpdateClient::Options options;
    options.feed = configuration.feed;
    options.signingKey = configuration.signingKey;
    options.filter.arch = arch;
    options.filter.build = build;
    options.version = version;
    options.cacheDirectory = defaultUpdateCacheDirectory();
    options.main = main;
    // Only a build that can check for updates loads the transfer library, when its client is made.
    initUpdateTransfers();
    return std::make_unique<CurlUpdateClient>(std::move(options));
  };
  services.installer = std::make_unique<PackageKitInstaller>(
      setup.sessionBus, QString::fromStdString(setup.appId + ".desktop"));
  services.windows = std::make_unique<QtUpdateWindows>(version);
  services.loadState = [folder = setup.settingsFolder] { return readUpdaterState(folder); };
  services.saveState = [folder = setup.settingsFolder](const UpdaterState& state) {
    return writeUpdaterState(folder, state);
  };
  services.relaunch = [bus = setup.sessionBus, name = QString::fromStdString(setup.appId),
                       executable = QString::fromStdString(setup.executable.string()),
                       terminate = setup.terminate]() mutable {
    relaunch({.releaseName = [&] { bus.unregisterService(name); },
              .startNew = [&] { return QProcess::startDetached(executable, {}); },
              .reclaimName = [&] { bus.registerService(name); },
              .terminate = terminate});
  };
  return std::make_unique<UpdateController>(info, buildFeeds(), std::move(services), parent);
}

}  // namespace plinkhaven
