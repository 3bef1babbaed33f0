// Reports whether the focused accessible object is a password field, through AT-SPI. It listens only
// while the desktop's accessibility is on (org.a11y.Status.IsEnabled), and never switches it on
// itself: that setting persists and makes every application build accessibility trees.
// Main thread only; AT-SPI's callbacks arrive through GLib's default context, which Qt dispatches.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

struct _AtspiEventListener;
struct _AtspiAccessible;
struct _AtspiEvent;

namespace plinkhaven {

class PasswordFocusWatcher : public QObject {
 public:
  PasswordFocusWatcher(QDBusConnection sessionBus, std::function<void(bool focused)> report);
  ~PasswordFocusWatcher() override;

  /// Starts listening once accessibility is on; drops a remembered field that lost the focus or no
  /// longer answers.
  void check();

 private:
  static void onFocusEvent(_AtspiEvent* event, void* self);
  void startListening();
  void forget();

  QDBusConnection bus_;
  std::function<void(bool)> report_;
  _AtspiEventListener* listener_ = nullptr;
  _AtspiAccessible* password_ = nullptr;
  bool asking_ = false;
};

}  // namespace plinkhaven
