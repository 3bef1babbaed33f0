// Reports whether the focused accessible object is a password field, through AT-SPI. It listens only
// while the desktop's accessibility is on (org.a11y.Status.IsEnabled), and never switches it on
// itself: that setting persists and makes every application build accessibility trees.
// Main thread only; AT-SPI's callbacks arrive through GLib's default context, which Qt dispatches.
#pragma once

#include "common/CHandle.hpp"
#include "input/session/PasswordFieldRecheck.hpp"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <memory>

struct _AtspiEventListener;
struct _AtspiEvent;

namespace plinkhaven {

class PasswordFocusWatcher : public QObject {
 public:
  /// How long the re-check waits for the field's application by default.
  static constexpr int kRecheckTimeoutMs = 1000;

  PasswordFocusWatcher(QDBusConnection sessionBus, std::function<void(bool focused)> report,
                       int recheckTimeoutMs = kRecheckTimeoutMs);
  ~PasswordFocusWatcher() override;

  /// Starts listening once accessibility is on; asks a remembered field whether it still has the
  /// focus. Never waits: the field is dropped when its answer says it lost the focus or is gone,
  /// and kept when no answer comes in time.
  void check();

  /// Listening to the focus: the desktop's accessibility is on.
  bool listening() const { return listener_ != nullptr; }

  /// Takes `field` as the focused password field and reports it.
  void remember(std::unique_ptr<PasswordFieldRecheck> field);

 private:
  static void onFocusEvent(_AtspiEvent* event, void* self);
  static void stopListening(_AtspiEventListener* listener);
  void startListening();
  void forget();

  QDBusConnection bus_;
  std::function<void(bool)> report_;
  int recheckTimeoutMs_;
  std::unique_ptr<PasswordFieldRecheck> password_;
  std::unique_ptr<PasswordFieldRecheck> candidate_;  // just focused, its role asked
  bool asking_ = false;
  CHandle<_AtspiEventListener, &stopListening> listener_;  // last: no event comes once the rest goes
};

}  // namespace plinkhaven
