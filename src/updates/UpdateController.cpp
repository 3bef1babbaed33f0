#include "updates/UpdateController.hpp"

#include <QLoggingCategory>

namespace plinkhaven {

Q_LOGGING_CATEGORY(lcUpdates, "plinkhaven.updates")

namespace {

constexpr int kScheduleIntervalMs = 60 * 60 * 1000;

std::string failureReason(const UpdateFailure& failure) {
  switch (failure.kind) {
    case UpdateFailure::Kind::unreachable:
      return "The update server could not be reached. Check your connection and try again later.";
    case UpdateFailure::Kind::tooLarge:
      return "The update server sent more data than expected. Nothing was kept.";
    case UpdateFailure::Kind::feedUnverified:
      return "The update information could not be verified. Nothing was installed.";
    case UpdateFailure::Kind::feedUnreadable:
      return "The update information could not be read.";
    case UpdateFailure::Kind::packageUnverified:
      return "The downloaded update could not be verified and was deleted.";
    case UpdateFailure::Kind::storage:
      return "The update could not be saved: " + failure.detail + ".";
    case UpdateFailure::Kind::cancelled:
      break;
  }
  return {};
}

}  // namespace

UpdateController::UpdateController(const InfoDictionary& info, const ExpectedFeeds& feeds, Services services,
                                   QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  const auto configuration = UpdateConfiguration::fromInfo(info, feeds);
  if (!configuration) {
    notice_ = kUnavailable;
    return;
  }
  channel_ = QString::fromStdString(configuration->channel);
  // Any value of the fixture key counts; an invalid configuration was reported first.
  if (info.is_object() && info.contains(UpdateInfoKey::kFixtureStore)) {
    notice_ = kDisabled;
    return;
  }
  // A program built without the client parts cannot start an updater even with valid settings.
  if (!services_.makeClient || !services_.installer || !services_.windows || !services_.loadState ||
      !services_.saveState) {
    qCWarning(lcUpdates, "The updater could not start: this program has no update client");
    notice_ = kCouldNotStart;
    return;
  }
  client_ = services_.makeClient(*configuration);
  state_ = services_.loadState();
  if (auto started = client_->start(); !started) {
    qCWarning(lcUpdates, "The updater could not start: %s", started.error().c_str());
    notice_ = kCouldNotStart;
    return;
  }
  canCheck_ = true;
  schedule_.setInterval(kScheduleIntervalMs);
  connect(&schedule_, &QTimer::timeout, this, &UpdateController::checkScheduleNow);
  schedule_.start();
  QTimer::singleShot(0, this, &UpdateController::checkScheduleNow);
}

UpdateController::~UpdateController() {
  // The client cancels its transfer before it waits for it.
  client_.reset();
}

void UpdateController::setAutomaticChecks(bool on) {
  if (!client_ || state_.automaticChecks == on) return;
  state_.automaticChecks = on;
  save();
  emit automaticChecksChanged();
  checkScheduleNow();
}

void UpdateController::setAutomaticDownloads(bool on) {
  if (!client_ || state_.automaticDownloads == on) return;
  state_.automaticDownloads = on;
  save();
  emit automaticDownloadsChanged();
}

void UpdateController::checkForUpdates() {
  if (!canCheck_) return;
  begin(Session::user);
}

void UpdateController::checkScheduleNow() {
  if (!canCheck_ || !checkDue(state_.automaticChecks, state_.lastCheck, services_.now())) return;
  begin(Session::background);
}

void UpdateController::begin(Session session) {
  session_ = session;
  installAgreed_ = false;
  pending_.reset();
  setCanCheck(false);
  if (session_ == Session::user)
    services_.windows->showProgress(UpdatePhase::checking, 0, 0, [this] { client_->cancel(); });
  client_->check([this](auto result) { checked(std::move(result)); });
}

void UpdateController::finish() {
  session_ = Session::none;
  pending_.reset();
  setCanCheck(true);
}

void UpdateController::checked(Result<std::optional<UpdateItem>, UpdateFailure> result) {
  state_.lastCheck = services_.now();
  save();
  if (session_ == Session::user) services_.windows->hideProgress();
  if (!result.ok()) {
    fail(result.error());
    return;
  }
  if (!result.value()) {
    if (session_ == Session::user) services_.windows->showUpToDate();
    finish();
    return;
  }
  pending_ = *result.value();
  // With automatic downloads a background find is fetched first and offered ready to install.
  if (session_ == Session::background && state_.automaticDownloads) {
    client_->download(*pending_, nullptr, [this](auto r) { downloaded(std::move(r)); });
    return;
  }
  services_.windows->askToInstall(*pending_, false, [this](bool yes) {
    if (!yes) {
      finish();
      return;
    }
    installAgreed_ = true;
    // From here on the user watches the download.
    session_ = Session::user;
    download(*pending_);
  });
}

void UpdateController::download(const UpdateItem& item) {
  services_.windows->showProgress(UpdatePhase::downloading, 0, item.length, [this] { client_->cancel(); });
  client_->download(
      item,
      [this](uint64_t bytes, uint64_t total) {
        services_.windows->showProgress(UpdatePhase::downloading, bytes, total,
                                        [this] { client_->cancel(); });
      },
      [this](auto result) { downloaded(std::move(result)); });
}

void UpdateController::downloaded(Result<std::filesystem::path, UpdateFailure> result) {
  if (session_ == Session::user) services_.windows->hideProgress();
  if (!result.ok()) {
    fail(result.error());
    return;
  }
  const std::filesystem::path package = result.value();
  if (installAgreed_) {
    install(package);
    return;
  }
  services_.windows->askToInstall(*pending_, true, [this, package](bool yes) {
    if (yes) {
      install(package);
    } else {
      finish();
    }
  });
}

void UpdateController::install(const std::filesystem::path& package) {
  services_.windows->showProgress(UpdatePhase::installing, 0, 0, nullptr);
  services_.installer->open(package, [this, package](InstallOutcome outcome) {
    services_.windows->hideProgress();
    switch (outcome.kind) {
      case InstallOutcome::Kind::installed:
        finish();
        if (services_.relaunch) services_.relaunch();
        return;
      case InstallOutcome::Kind::manual:
        qCWarning(lcUpdates, "No software installer on the session bus: %s is left to install by hand",
                  package.c_str());
        services_.windows->showInstallByHand(package);
        break;
      case InstallOutcome::Kind::failed:
        qCWarning(lcUpdates, "Installing %s failed: %s", package.c_str(), outcome.detail.c_str());
        services_.windows->showFailure("The update could not be installed: " + outcome.detail);
        break;
    }
    finish();
  });
}

void UpdateController::fail(const UpdateFailure& failure) {
  if (failure.kind != UpdateFailure::Kind::cancelled) {
    qCWarning(lcUpdates, "Update failed: %s", failure.detail.c_str());
    // A check of its own accord stays quiet when it fails.
    if (session_ == Session::user) services_.windows->showFailure(failureReason(failure));
  }
  finish();
}

void UpdateController::setCanCheck(bool can) {
  if (canCheck_ == can) return;
  canCheck_ = can;
  emit canCheckChanged();
}

void UpdateController::save() {
  if (const auto error = services_.saveState(state_))
    qCWarning(lcUpdates, "Could not save updater.json: %s", error.message().c_str());
}

}  // namespace plinkhaven
