#include "input/session/PasswordFocusWatcher.hpp"

#include <atspi/atspi.h>

#include <QAbstractEventDispatcher>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <utility>

namespace plinkhaven {

PasswordFocusWatcher::PasswordFocusWatcher(QDBusConnection sessionBus, std::function<void(bool)> report)
    : bus_(std::move(sessionBus)), report_(std::move(report)) {
  check();
}

PasswordFocusWatcher::~PasswordFocusWatcher() {
  if (listener_ != nullptr) {
    atspi_event_listener_deregister(listener_, "object:state-changed:focused", nullptr);
    g_object_unref(listener_);
  }
  if (password_ != nullptr) g_object_unref(password_);
}

void PasswordFocusWatcher::check() {
  if (password_ != nullptr) {
    AtspiStateSet* states = atspi_accessible_get_state_set(password_);
    const bool focused = states != nullptr && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    if (states != nullptr) g_object_unref(states);
    if (!focused) forget();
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
  listener_ = atspi_event_listener_new(&PasswordFocusWatcher::onFocusEvent, this, nullptr);
  if (!atspi_event_listener_register(listener_, "object:state-changed:focused", nullptr)) {
    g_object_unref(listener_);
    listener_ = nullptr;
  }
}

void PasswordFocusWatcher::onFocusEvent(AtspiEvent* event, void* self) {
  auto* watcher = static_cast<PasswordFocusWatcher*>(self);
  AtspiAccessible* source = event->source;
  if (event->detail1 == 1 && source != nullptr &&
      atspi_accessible_get_role(source, nullptr) == ATSPI_ROLE_PASSWORD_TEXT) {
    if (watcher->password_ != source) {
      if (watcher->password_ != nullptr) g_object_unref(watcher->password_);
      watcher->password_ = static_cast<AtspiAccessible*>(g_object_ref(source));
    }
    if (watcher->report_) watcher->report_(true);
  } else if (event->detail1 == 0 && source != nullptr && source == watcher->password_) {
    watcher->forget();
  }
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void PasswordFocusWatcher::forget() {
  if (password_ == nullptr) return;
  g_object_unref(password_);
  password_ = nullptr;
  if (report_) report_(false);
}

}  // namespace plinkhaven
