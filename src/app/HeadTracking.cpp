#include "app/HeadTracking.hpp"

#include "app/SettingsCommit.hpp"
#include "audio/IAudioService.hpp"
#include "common/PlatformWording.hpp"

#include <QPointer>

namespace plinkhaven {

namespace {

constexpr const char* kOff = "Head tracking is off";
constexpr const char* kNotPermitted =
    "Headphone motion permission is unavailable. Spatial sound still works without tracking.";
constexpr std::string_view kConnect =
    PlatformWording::reworded("Connect motion-capable AirPods or Beats to use head tracking.");
constexpr const char* kWaiting = "Waiting for headphone motion…";
constexpr const char* kActive = "Active · sounds are anchored to the screen";

}  // namespace

HeadTracking::HeadTracking(const SettingsCommit& settings, IAudioService& audio, std::function<bool()> asleep,
                           std::function<std::unique_ptr<HeadMotionSource>()> makeSource, QObject* parent)
    : QObject(parent),
      settings_(settings),
      audio_(audio),
      asleep_(std::move(asleep)),
      makeSource_(std::move(makeSource)),
      status_(kOff) {}

HeadTracking::~HeadTracking() {
  if (source_) {
    source_->stopDeviceMotionUpdates();
    source_->stopConnectionUpdates();
  }
}

HeadMotionSource& HeadTracking::source() {
  if (!source_) source_ = makeSource_();
  return *source_;
}

void HeadTracking::start() {
  if (!settings_.settings().headTracking || asleep_()) return;
  HeadMotionSource& motion = source();
  motion.startConnectionUpdates([this](bool connected) {
    // The source may call from any thread; it stops calling before it is destroyed with this object.
    QMetaObject::invokeMethod(
        this, [this, connected] { onConnection(connected); }, Qt::QueuedConnection);
  });
  const MotionAuthorization authorization = motion.authorization();
  if (authorization == MotionAuthorization::Denied || authorization == MotionAuthorization::Restricted) {
    setStatus(kNotPermitted);
    return;
  }
  if (!motion.isDeviceMotionAvailable()) {
    setStatus(std::string(kConnect));
    return;
  }
  if (motion.isDeviceMotionActive()) return;
  origin_.reset();
  setStatus(kWaiting);
  motion.startDeviceMotionUpdates([self = QPointer<HeadTracking>(this)](const MotionSample& sample) {
    if (self) self->onSample(sample);
  });
}

void HeadTracking::stop() {
  stopMotion();
  if (source_) source_->stopConnectionUpdates();
  setStatus(kOff);
}

void HeadTracking::stopMotion() {
  if (source_) source_->stopDeviceMotionUpdates();
  origin_.reset();
  audio_.setHead(0, 0, 0);
}

void HeadTracking::recenter() { origin_.reset(); }

void HeadTracking::onSample(const MotionSample& sample) {
  if (const auto* failure = std::get_if<std::string>(&sample)) {
    setStatus(*failure);
    return;
  }
  const HeadAttitude& attitude = std::get<HeadAttitude>(sample);
  if (!origin_) origin_ = attitude;
  const HeadAngles angles = headAngles(relativeAttitude(*origin_, attitude));
  audio_.setHead(angles.yaw, angles.pitch, angles.roll);
  setStatus(kActive);
}

void HeadTracking::onConnection(bool connected) {
  if (connected) {
    if (settings_.settings().headTracking) start();
    return;
  }
  stopMotion();
  setStatus(settings_.settings().headTracking ? std::string(kConnect) : kOff);
}

void HeadTracking::setStatus(std::string status) {
  if (status_ == status) return;
  status_ = std::move(status);
  emit statusChanged();
}

}  // namespace plinkhaven
