// Tells whether key sounds must be withheld because a password is being typed or the session is
// locked or inactive. Main thread only.
#pragma once

#include <functional>

namespace plinkhaven {

class SecureInputSource {
 public:
  virtual ~SecureInputSource() = default;

  virtual bool active() const = 0;
  /// Password fields can be told apart (the desktop's accessibility answers); until then a typed
  /// password cannot be recognised.
  virtual bool passwordFieldsRecognised() const { return false; }
  /// Called by every health check: re-reads whatever cannot announce its own changes.
  virtual void check() {}

  /// Set by the owner; called on the main thread as soon as active() changes.
  std::function<void()> changed;
};

}  // namespace plinkhaven
