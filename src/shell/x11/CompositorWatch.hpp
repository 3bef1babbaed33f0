// Follows the owner of the screen's compositing-manager selection (_NET_WM_CM_S<n>) through XFixes
// selection notices on Qt's connection, so a compositor that starts or stops while the program runs
// is known at once; nothing polls. Main thread.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace plinkhaven {

class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  /// Inert off X11 or without XFixes: running() then keeps the answer asked at start.
  explicit CompositorWatch(QObject* parent = nullptr);
  ~CompositorWatch() override;

  bool running() const { return running_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void changed(bool running);

 private:
  uint32_t selection_ = 0;
  uint8_t notifyType_ = 0;
  bool running_ = false;
};

}  // namespace plinkhaven
