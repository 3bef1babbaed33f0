#include "input/InputService.hpp"

#include "common/ThreadNames.hpp"
#include "input/LocalKeyMonitor.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace plinkhaven {

InputService::InputService(std::unique_ptr<InputPlatform> platform, std::unique_ptr<SecureInputSource> secure,
                           Capture capture)
    : platform_(std::move(platform)), secure_(std::move(secure)) {
  events_.globalActivity = [this] { Q_EMIT globalActivity(); };
  events_.key = [this](uint16_t code, bool down, uint64_t flags, bool autoRepeat) {
    Q_EMIT keyEvent(KeyEvent{code, down, flags, autoRepeat});
  };
  events_.mouse = [this](bool down, int button) { Q_EMIT mouseEvent(down, button); };
  events_.interruption = [this] {
    if (QThread::currentThread() == thread()) {
      handleInterruption();
      return;
    }
    // Ordered behind the events read before the loss; the service outlives its capture thread.
    QMetaObject::invokeMethod(
        this, [this] { handleInterruption(); }, Qt::QueuedConnection);
  };
  if (capture == Capture::OnOwnThread) {
    captureThread_ = std::make_unique<QThread>();
    captureThread_->setObjectName(QString::fromLatin1(threadName::kCapture));
    captureContext_ = std::make_unique<QObject>();
    captureContext_->moveToThread(captureThread_.get());
    captureThread_->start();
  }
  // Secure input is published the moment it changes, so no password key slips through before the
  // next check.
  if (secure_) secure_->changed = [this] { publishStatus(); };
}

InputService::~InputService() {
  stop();
  if (captureThread_) {
    captureThread_->quit();
    captureThread_->wait();
  }
}

void InputService::onCaptureThread(const std::function<void()>& work) const {
  if (!captureThread_ || QThread::currentThread() == captureThread_.get()) {
    work();
    return;
  }
  // The capture thread never waits for this one, so the wait cannot deadlock.
  QMetaObject::invokeMethod(captureContext_.get(), work, Qt::BlockingQueuedConnection);
}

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
  onCaptureThread([this] { dropBackend(); });
  local_.reset();
}

void InputService::installCapture() {
  // Made on the thread it reads on: its notifiers belong to that thread's event loop.
  onCaptureThread([this] {
    if (!backend_ && platform_->permission()) backend_ = platform_->createBackend(events_, modifiers);
  });
  publishStatus();
}

void InputService::removeCapture() {
  onCaptureThread([this] { backend_.reset(); });
}

void InputService::restart() {
  Q_EMIT interrupted();
  onCaptureThread([this] { dropBackend(); });
  installCapture();
}

bool InputService::captureInstalled() const {
  bool installed = false;
  onCaptureThread([&] { installed = backend_ != nullptr; });
  return installed;
}

InputHealth InputService::health() const {
  bool granted = false;
  bool monitoring = false;
  onCaptureThread([&] {
    granted = platform_->permission();
    monitoring = backendWorks();
  });
  return InputHealth{granted, monitoring, secure_ && secure_->active(),
                     secure_ && secure_->passwordFieldsRecognised()};
}

void InputService::publishStatus() { Q_EMIT statusPublished(health()); }

void InputService::checkHealth() {
  // One hand-off to the capture thread: the check runs every 2 seconds, even while nobody types.
  bool granted = false;
  bool lost = false;
  bool installed = false;
  bool monitoring = false;
  onCaptureThread([&] {
    granted = platform_->permission();
    if (backend_ && !backend_->valid()) {
      lost = true;
      dropBackend();
    }
    if (granted && backend_) {
      backend_->refresh();
    } else if (granted) {
      backend_ = platform_->createBackend(events_, modifiers);
      installed = true;
    } else if (backend_) {
      dropBackend();
    }
    if (backend_ && !backend_->enabled()) backend_->enable();
    monitoring = backendWorks();
  });
  if (lost) Q_EMIT interrupted();
  if (secure_) secure_->check();
  const InputHealth health{granted, monitoring, secure_ && secure_->active(),
                           secure_ && secure_->passwordFieldsRecognised()};
  // A capture made here is announced at once, as installCapture() does.
  if (installed) Q_EMIT statusPublished(health);
  // The permission read above: asking again would scan the devices twice every 2 seconds.
  Q_EMIT statusPublished(health);
}

QUrl InputService::permissionHelpPage() {
  const QString page =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/plinkhaven/help/input-access.html");
  const QFileInfo info(page);
  return info.isFile() ? QUrl::fromLocalFile(info.canonicalFilePath()) : QUrl();
}

bool InputService::healthCheckRunning() const { return health_ && health_->isActive(); }

bool InputService::monitoring() const {
  bool monitoring = false;
  onCaptureThread([&] { monitoring = backendWorks(); });
  return monitoring;
}

bool InputService::backendWorks() const { return backend_ && backend_->valid() && backend_->enabled(); }

// Where the backend lives: no modifier can outlast the backend that saw it pressed.
void InputService::dropBackend() {
  if (backend_) backend_->drain();
  backend_.reset();
  modifiers.clear();
}

// The decoder that reported the loss has already emptied the modifiers and set them again from the
// device; emptying them here, later on a capture thread, would drop modifiers still held.
void InputService::handleInterruption() {
  Q_EMIT interrupted();
  onCaptureThread([this] {
    if (backend_ && !backend_->enabled()) backend_->enable();
  });
  publishStatus();
}

bool InputService::handleLocal(const LocalKeyEvent& event) {
  // Only key presses and releases stand in; counting ShortcutOverride too would double each press.
  if (event.shortcutOverride || monitoring()) return false;
  if (secure_ && secure_->active()) return false;
  if (ModifierState::isModifier(event.code)) {
    const int value = event.autoRepeat ? 2 : (event.down ? 1 : 0);
    std::optional<bool> down;
    uint64_t flags = 0;
    onCaptureThread([&] {
      down = modifiers.apply(event.code, value);
      flags = modifiers.flags();
    });
    if (down) Q_EMIT keyEvent(KeyEvent{event.code, *down, flags, false});
    return false;
  }
  uint64_t flags = 0;
  onCaptureThread([&] { flags = modifiers.flags(); });
  Q_EMIT keyEvent(KeyEvent{event.code, event.down, flags | event.flags, event.autoRepeat});
  return false;
}

}  // namespace plinkhaven
