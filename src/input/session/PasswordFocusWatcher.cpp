#include "input/session/PasswordFocusWatcher.hpp"

#include <atspi/atspi.h>

#include <QAbstractEventDispatcher>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace plinkhaven {

namespace {

constexpr char kFocusEvents[] = "object:state-changed:focused";

void freeEvent(AtspiEvent* event) { g_boxed_free(ATSPI_TYPE_EVENT, event); }

}  // namespace

PasswordFocusWatcher::PasswordFocusWatcher(QDBusConnection sessionBus, std::function<void(bool)> report,
                                           int recheckTimeoutMs)
    : bus_(std::move(sessionBus)), report_(std::move(report)), recheckTimeoutMs_(recheckTimeoutMs) {
  check();
}

PasswordFocusWatcher::~PasswordFocusWatcher() = default;

void PasswordFocusWatcher::stopListening(AtspiEventListener* listener) {
  atspi_event_listener_deregister(listener, kFocusEvents, nullptr);
  g_object_unref(listener);
}

void PasswordFocusWatcher::check() {
  if (password_ && !password_->pending()) {
    // The recheck belongs to this watcher and drops its question when destroyed, so `this` is alive.
    password_->ask(recheckTimeoutMs_, [this](PasswordFieldRecheck::Answer answer) {
      if (answer == PasswordFieldRecheck::Answer::NotFocused ||
          answer == PasswordFieldRecheck::Answer::Gone) {
        forget();
      }
    });
  }
  if (listener_ != nullptr || asking_ || !bus_.isConnected()) return;
  // AT-SPI delivers through GLib's main context: without Qt's GLib dispatcher nothing would arrive.
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr || !dispatcher->inherits("QEventDispatcherGlib")) return;

  QDBusMessage get = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled")});
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    asking_ = false;
    const QDBusMessage reply = w->reply();
    if (reply.type() == QDBusMessage::ReplyMessage &&
        reply.arguments().value(0).value<QDBusVariant>().variant().toBool()) {
      startListening();
    }
  });
}

void PasswordFocusWatcher::startListening() {
  if (listener_ != nullptr) return;
  atspi_init();
  CHandle<AtspiEventListener, &g_object_unref> made(
      atspi_event_listener_new(&PasswordFocusWatcher::onFocusEvent, this, nullptr));
  if (atspi_event_listener_register(made.get(), kFocusEvents, nullptr)) listener_.reset(made.release());
}

void PasswordFocusWatcher::onFocusEvent(AtspiEvent* event, void* self) {
  const CHandle<AtspiEvent, &freeEvent> owned(event);
  auto* watcher = static_cast<PasswordFocusWatcher*>(self);
  AtspiAccessible* source = event->source;
  const AtspiApplication* app = source != nullptr ? source->parent.app : nullptr;
  if (app != nullptr && app->bus != nullptr && app->bus_name != nullptr && source->parent.path != nullptr) {
    const std::string busName = app->bus_name;
    const std::string path = source->parent.path;
    const bool known = watcher->password_ && watcher->password_->is(busName, path);
    if (event->detail1 == 1 && known) {
      if (watcher->report_) watcher->report_(true);
    } else if (event->detail1 == 1) {
      // The role is asked, not looked up: libatspi's lookup waits on the application.
      watcher->candidate_ = std::make_unique<PasswordFieldRecheck>(app->bus, busName, path);
      watcher->candidate_->askRole(watcher->recheckTimeoutMs_, [watcher](std::optional<uint32_t> role) {
        std::unique_ptr<PasswordFieldRecheck> field = std::move(watcher->candidate_);
        if (role == static_cast<uint32_t>(ATSPI_ROLE_PASSWORD_TEXT)) watcher->remember(std::move(field));
      });
    } else if (event->detail1 == 0 && known) {
      watcher->forget();
    } else if (event->detail1 == 0 && watcher->candidate_ && watcher->candidate_->is(busName, path)) {
      watcher->candidate_.reset();
    }
  }
}

void PasswordFocusWatcher::remember(std::unique_ptr<PasswordFieldRecheck> field) {
  password_ = std::move(field);
  if (report_) report_(true);
}

void PasswordFocusWatcher::forget() {
  if (!password_) return;
  password_.reset();
  if (report_) report_(false);
}

}  // namespace plinkhaven
