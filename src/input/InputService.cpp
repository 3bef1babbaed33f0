#include "input/InputService.hpp"

#include "input/LocalKeyMonitor.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace plinkhaven {

InputService::InputService(std::unique_ptr<InputPlatform> platform, std::unique_ptr<SecureInputSource> secure)
    : platform_(std::move(platform)), secure_(std::move(secure)) {
  events_.globalActivity = [this] { Q_EMIT globalActivity(); };
  events_.key = [this](uint16_t code, bool down, uint64_t flags, bool autoRepeat) {
    Q_EMIT keyEvent(code, down, flags, autoRepeat);
  };
  events_.mouse = [this](bool down, int button) { Q_EMIT mouseEvent(down, button); };
  events_.interruption = [this] { handleInterruption(); };
  // Secure input is published the moment it changes, so no password key slips through before the
  // next check.
  if (secure_) secure_->changed = [this] { publishStatus(); };
}

InputService::~InputService() { stop(); }

void InputService::start() {
  stop();
  if (QCoreApplication::instance() != nullptr) {
    local_ = std::make_unique<LocalKeyMonitor>([this](const LocalKeyEvent& e) { return handleLocal(e); });
  }
  installCapture();
  health_ = std::make_unique<QTimer>();
  health_->setInterval(kHealthIntervalMs);
  QObject::connect(health_.get(), &QTimer::timeout, [this] { checkHealth(); });
  health_->start();
}

void InputService::stop() {
  health_.reset();
  removeCapture();
  modifiers.clear();
  local_.reset();
}

void InputService::installCapture() {
  if (!backend_ && platform_->permission()) backend_ = platform_->createBackend(events_, modifiers);
  publishStatus();
}

void InputService::removeCapture() { backend_.reset(); }

void InputService::restart() {
  Q_EMIT interrupted();
  modifiers.clear();
  removeCapture();
  installCapture();
}

InputHealth InputService::health() const { return healthWith(platform_->permission()); }

InputHealth InputService::healthWith(bool granted) const {
  return InputHealth{granted, monitoring(), secure_ && secure_->active()};
}

void InputService::publishStatus() { Q_EMIT statusPublished(health()); }

void InputService::checkHealth() {
  const bool granted = platform_->permission();
  if (backend_ && !backend_->valid()) {
    Q_EMIT interrupted();
    removeCapture();
    modifiers.clear();
  }
  if (granted && backend_) {
    backend_->refresh();
    if (!backend_->enabled()) backend_->enable();
  } else if (granted) {
    installCapture();
    if (backend_ && !backend_->enabled()) backend_->enable();
  } else if (backend_) {
    removeCapture();
    modifiers.clear();
  }
  if (secure_) secure_->check();
  // The permission read above: asking again would scan the devices twice every 2 seconds.
  Q_EMIT statusPublished(healthWith(granted));
}

QUrl InputService::permissionHelpPage() {
  const QString page =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/plinkhaven/help/input-access.html");
  const QFileInfo info(page);
  return info.isFile() ? QUrl::fromLocalFile(info.canonicalFilePath()) : QUrl();
}

bool InputService::healthCheckRunning() const { return health_ && health_->isActive(); }

bool InputService::monitoring() const { return backend_ && backend_->valid() && backend_->enabled(); }

void InputService::handleInterruption() {
  Q_EMIT interrupted();
  modifiers.clear();
  if (backend_ && !backend_->enabled()) backend_->enable();
  publishStatus();
}

bool InputService::handleLocal(const LocalKeyEvent& event) {
  // Only key presses and releases stand in; counting ShortcutOverride too would double each press.
  if (event.shortcutOverride || monitoring()) return false;
  if (secure_ && secure_->active()) return false;
  if (ModifierState::isModifier(event.code)) {
    const int value = event.autoRepeat ? 2 : (event.down ? 1 : 0);
    if (const auto down = modifiers.apply(event.code, value))
      Q_EMIT keyEvent(event.code, *down, modifiers.flags(), false);
    return false;
  }
  Q_EMIT keyEvent(event.code, event.down, modifiers.flags() | event.flags, event.autoRepeat);
  return false;
}

}  // namespace plinkhaven
