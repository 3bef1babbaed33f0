#include "app/OutputDevices.hpp"

#include "app/QtText.hpp"
#include "app/SettingsCommit.hpp"
#include "audio/IAudioService.hpp"
#include "common/Executor.hpp"

#include <QPointer>

#include <algorithm>

namespace plinkhaven {

namespace {

constexpr double kRefreshSeconds = 2.0;

const RowRole<OutputDevice> kRoles[] = {
    {"id", [](const OutputDevice& row) -> QVariant { return qint64{row.id}; }},
    {"uid", [](const OutputDevice& row) -> QVariant { return qtText(row.uid); }},
    {"name", [](const OutputDevice& row) -> QVariant { return qtText(row.name); }},
    {"headphones", [](const OutputDevice& row) -> QVariant { return row.headphones; }},
};

}  // namespace

OutputDevices::OutputDevices(const SettingsCommit& settings, IAudioService& audio,
                             std::unique_ptr<DeviceBackend> backend, Executor& main, QObject* parent)
    : RowList(kRoles, parent), settings_(settings), audio_(audio), backend_(std::move(backend)), main_(main) {
  // Choosing another output can change the current one before the next listing.
  settings_.onPublished(this, [this, chosen = settings.settings().outputUID]() mutable {
    if (settings_.settings().outputUID == chosen) return;
    chosen = settings_.settings().outputUID;
    // The engine routes a changed choice itself.
    chosenStanding_ = AudioDevices::chosenOutput(chosen, rows_);
    emit currentChanged();
    emit outputUnavailableChanged();
  });
}

std::optional<OutputDevice> OutputDevices::current() const {
  const auto byUID = std::ranges::find(rows_, settings_.settings().outputUID, &OutputDevice::uid);
  if (byUID != rows_.end()) return *byUID;
  if (defaultUid_.empty()) return std::nullopt;
  const auto byDefault = std::ranges::find(rows_, defaultUid_, &OutputDevice::uid);
  if (byDefault != rows_.end()) return *byDefault;
  return std::nullopt;
}

QString OutputDevices::currentUid() const {
  const auto device = current();
  return device ? QString::fromStdString(device->uid) : QString();
}

QString OutputDevices::currentName() const {
  const auto device = current();
  return device ? QString::fromStdString(device->name) : QString();
}

void OutputDevices::refresh() {
  std::vector<OutputDevice> devices = backend_->list();
  std::string defaultUid = backend_->defaultUid();
  const std::optional<OutputDevice> previous = current();
  const bool wasUnavailable = outputUnavailable();
  if (devices != rows_) replace(std::move(devices));
  defaultUid_ = std::move(defaultUid);
  const std::optional<OutputDevice> now = current();
  if (now != previous) emit currentChanged();

  const AppSettings& settings = settings_.settings();
  bool paused = false;
  if (settings.pauseOnHeadphones && now) {
    const auto override = settings.headphoneOverrides.find(now->uid);
    paused = override != settings.headphoneOverrides.end() ? override->second : now->headphones;
  }
  if (paused != headphonesPaused_) {
    headphonesPaused_ = paused;
    emit headphonesPausedChanged();
  }

  // The choice is kept while its device is away; the engine plays on the default meanwhile and is
  // routed again when the device comes or goes.
  if (outputUnavailable() != wasUnavailable) emit outputUnavailableChanged();
  const AudioDevices::ChosenOutput standing = AudioDevices::chosenOutput(settings.outputUID, rows_);
  if (standing != AudioDevices::ChosenOutput::Unknown) {
    if (AudioDevices::needsReroute(chosenStanding_, standing)) audio_.recover();
    chosenStanding_ = standing;
  }
}

bool OutputDevices::outputUnavailable() const {
  return AudioDevices::chosenOutput(settings_.settings().outputUID, rows_) ==
         AudioDevices::ChosenOutput::Absent;
}

void OutputDevices::startRefreshing() {
  refresh();
  scheduleRefresh();
}

void OutputDevices::scheduleRefresh() {
  main_.postAfter(kRefreshSeconds, [self = QPointer<OutputDevices>(this)] {
    if (!self) return;
    self->refresh();
    self->scheduleRefresh();
  });
}

}  // namespace plinkhaven
