// Whether key sounds must be withheld: the session is locked or not the active one (logind), or a
// password field has the focus (AT-SPI). Watchers report here; every change is passed on at once.
// Main thread only.
#pragma once

#include "input/SecureInputSource.hpp"

#include <memory>
#include <optional>

namespace plinkhaven {

class LogindSessionWatcher;
class PasswordFocusWatcher;

class SecureInputMonitor : public SecureInputSource {
 public:
  struct SessionState {
    bool locked = false;
    bool active = true;
    bool operator==(const SessionState&) const = default;
  };

  SecureInputMonitor();
  /// Watches this process's logind session on the system bus and, while the desktop's accessibility
  /// is on, the focused accessible object. Without a system bus or a session, only AT-SPI counts.
  static std::unique_ptr<SecureInputMonitor> forSession();
  ~SecureInputMonitor() override;

  bool active() const override { return active_; }
  bool passwordFieldsRecognised() const override;
  void check() override;

  /// None: no session is known, so the session says nothing.
  void setSession(std::optional<SessionState> session);
  void setPasswordFocused(bool focused);

  void watch(std::unique_ptr<LogindSessionWatcher> logind);
  void watch(std::unique_ptr<PasswordFocusWatcher> focus);

 private:
  void update();

  std::optional<SessionState> session_;
  bool passwordFocused_ = false;
  bool active_ = false;
  std::unique_ptr<LogindSessionWatcher> logind_;
  std::unique_ptr<PasswordFocusWatcher> focus_;
};

}  // namespace plinkhaven
