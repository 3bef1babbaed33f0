// The output devices of the last refresh as a QML list, the current output, and the headphone
// pause. Refreshed at once, every 2 seconds and whenever the settings that decide the pause
// change; a refresh that finds the chosen device gone from a real listing forgets it. Main thread.
#pragma once

#include "app/RowModel.hpp"
#include "audio/AudioDevices.hpp"
#include "audio/DeviceBackend.hpp"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

class IAudioService;
class SettingsCommit;
struct Executor;

class OutputDevices : public RowList<OutputDevice> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The devices belong to AppState.")
  Q_PROPERTY(QString currentUid READ currentUid NOTIFY currentChanged)
  Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
  Q_PROPERTY(bool headphonesPaused READ headphonesPaused NOTIFY headphonesPausedChanged)
  /// The chosen output is missing from the sound server's listing; the default plays meanwhile.
  Q_PROPERTY(bool outputUnavailable READ outputUnavailable NOTIFY outputUnavailableChanged)

 public:
  /// Reroutes `audio` when the chosen device comes or goes.
  OutputDevices(const SettingsCommit& settings, IAudioService& audio, std::unique_ptr<DeviceBackend> backend,
                Executor& main, QObject* parent = nullptr);

  const std::vector<OutputDevice>& devices() const { return rows_; }
  /// The chosen output, else the system default, else none.
  std::optional<OutputDevice> current() const;
  QString currentUid() const;
  QString currentName() const;
  bool headphonesPaused() const { return headphonesPaused_; }
  bool outputUnavailable() const;

  /// Lists the devices again and applies the result: the current output, the headphone pause, and
  /// the engine's route when the chosen device came or went.
  Q_INVOKABLE void refresh();
  /// Refreshes now and then every 2 seconds while this object lives.
  void startRefreshing();

 signals:
  void currentChanged();
  void headphonesPausedChanged();
  void outputUnavailableChanged();

 private:
  void scheduleRefresh();

  const SettingsCommit& settings_;
  IAudioService& audio_;
  std::unique_ptr<DeviceBackend> backend_;
  Executor& main_;
  std::string defaultUid_;
  bool headphonesPaused_ = false;
  /// Where the chosen output stood in the last real listing.
  AudioDevices::ChosenOutput chosenStanding_ = AudioDevices::ChosenOutput::Unknown;
};

}  // namespace plinkhaven
