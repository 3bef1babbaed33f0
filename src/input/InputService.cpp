#include "input/InputService.hpp"

#include "input/LocalKeyMonitor.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace plinkhaven {

InputService::InputService(std::unique_ptr<InputPlatform> platform, std::unique_ptr<SecureInputSource> secure)
    : platform_(std::move(platform)), secure_(std::move(secure)) {
  events_.globalActivity = [this] {
    if (onGlobalActivity) onGlobalActivity();
  };
  events_.key = [this](uint16_t code, bool down, uint64_t flags, bool autoRepeat) {
    if (onKey) onKey(code, down, flags, autoRepeat);
  };
  events_.mouse = [this](bool down, int button) {
    if (onMouse) onMouse(down, button);
  };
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
  if (onInterruption) onInterruption();
  modifiers.clear();
  removeCapture();
  installCapture();
}

InputHealth InputService::health() const {
  return InputHealth{platform_->permission(), monitoring(), secure_ && secure_->active()};
}

void InputService::publishStatus() {
  if (onStatus) onStatus(health());
}

void InputService::checkHealth() {
  const bool granted = platform_->permission();
  if (backend_ && !backend_->valid()) {
    if (onInterruption) onInterruption();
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
  publishStatus();
}

void InputService::openPermissionSettings() {
  // The help page lives in the share folder beside the executable's bin folder, built or installed.
  const QString page =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/plinkhaven/help/input-access.html");
  const QFileInfo info(page);
  if (!info.isFile()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(info.canonicalFilePath()));
}

bool InputService::healthCheckRunning() const { return health_ && health_->isActive(); }

bool InputService::monitoring() const { return backend_ && backend_->valid() && backend_->enabled(); }

void InputService::handleInterruption() {
  if (onInterruption) onInterruption();
  modifiers.clear();
  if (backend_ && !backend_->enabled()) backend_->enable();
  publishStatus();
}

bool InputService::handleLocal(const LocalKeyEvent& event) {
  // Only key presses and releases stand in; counting ShortcutOverride too would double each press.
  if (event.shortcutOverride || monitoring()) return false;
  if (secure_ && secure_->active()) return false;
  if (!onKey) return false;
  if (ModifierState::isModifier(event.code)) {
    const int value = event.autoRepeat ? 2 : (event.down ? 1 : 0);
    if (const auto down = modifiers.apply(event.code, value))
      onKey(event.code, *down, modifiers.flags(), false);
    return false;
  }
  onKey(event.code, event.down, modifiers.flags() | event.flags, event.autoRepeat);
  return false;
}

}  // namespace plinkhaven
