#include "input/session/SecureInputMonitor.hpp"

#include "input/session/LogindSessionWatcher.hpp"
#include "input/session/PasswordFocusWatcher.hpp"

#include <QDBusConnection>

#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace plinkhaven {

bool SecureInputMonitor::passwordFieldsRecognised() const { return focus_ && focus_->listening(); }

SecureInputMonitor::SecureInputMonitor() = default;
SecureInputMonitor::~SecureInputMonitor() = default;

std::unique_ptr<SecureInputMonitor> SecureInputMonitor::forSession() {
  auto monitor = std::make_unique<SecureInputMonitor>();
  const char* sessionID = std::getenv("XDG_SESSION_ID");
  SecureInputMonitor* target = monitor.get();
  monitor->watch(std::make_unique<LogindSessionWatcher>(
      QDBusConnection::systemBus(),
      LogindSessionWatcher::Identity{::getpid(), ::getuid(), sessionID ? sessionID : ""},
      [target](std::optional<SessionState> state) { target->setSession(state); }));
  monitor->watch(std::make_unique<PasswordFocusWatcher>(
      QDBusConnection::sessionBus(), [target](bool focused) { target->setPasswordFocused(focused); }));
  return monitor;
}

void SecureInputMonitor::check() {
  if (focus_) focus_->check();
}

void SecureInputMonitor::setSession(std::optional<SessionState> session) {
  session_ = session;
  update();
}

void SecureInputMonitor::setPasswordFocused(bool focused) {
  passwordFocused_ = focused;
  update();
}

void SecureInputMonitor::watch(std::unique_ptr<LogindSessionWatcher> logind) { logind_ = std::move(logind); }
void SecureInputMonitor::watch(std::unique_ptr<PasswordFocusWatcher> focus) { focus_ = std::move(focus); }

void SecureInputMonitor::update() {
  const bool on = passwordFocused_ || (session_ && (session_->locked || !session_->active));
  if (on == active_) return;
  active_ = on;
  if (changed) changed();
}

}  // namespace plinkhaven
