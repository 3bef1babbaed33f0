// Head tracking: motion-capable headphones turn the listener with the head, relative to the
// attitude first seen after a start or a re-centre. It follows the headTracking setting and sleep,
// and publishes a status sentence. The motion source is made on first use. Main thread.
#pragma once

#include "app/HeadAttitude.hpp"
#include "app/HeadMotionSource.hpp"

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plinkhaven {

class IAudioService;
class SettingsCommit;

class HeadTracking : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Head tracking belongs to AppState.")
  Q_PROPERTY(QString status READ statusText NOTIFY statusChanged)

 public:
  /// Turns the listener of `audio`; `asleep` says whether the computer is going to sleep or asleep.
  HeadTracking(const SettingsCommit& settings, IAudioService& audio, std::function<bool()> asleep,
               std::function<std::unique_ptr<HeadMotionSource>()> makeSource, QObject* parent = nullptr);
  ~HeadTracking() override;

  const std::string& status() const { return status_; }
  QString statusText() const { return QString::fromStdString(status_); }
  const std::optional<HeadAttitude>& origin() const { return origin_; }

  /// Starts when the setting is on and the computer is awake; the status says what was found.
  void start();
  /// Stops the updates, centres the listener and reports "Head tracking is off".
  void stop();
  /// The next attitude becomes the new origin.
  Q_INVOKABLE void recenter();

 signals:
  void statusChanged();

 private:
  HeadMotionSource& source();
  /// Stops the motion updates and turns the listener back to face forward.
  void stopMotion();
  void onConnection(bool connected);
  void onSample(const MotionSample& sample);
  void setStatus(std::string status);

  const SettingsCommit& settings_;
  IAudioService& audio_;
  std::function<bool()> asleep_;
  std::function<std::unique_ptr<HeadMotionSource>()> makeSource_;
  std::unique_ptr<HeadMotionSource> source_;
  std::optional<HeadAttitude> origin_;
  std::string status_;
};

}  // namespace plinkhaven
