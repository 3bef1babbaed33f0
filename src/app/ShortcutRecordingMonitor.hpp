// Key events of our own windows handed to shortcut recording, which may swallow them. Main thread.
#pragma once

#include "input/LocalKeyMonitor.hpp"

namespace plinkhaven {

class AppState;

class ShortcutRecordingMonitor final : public LocalKeyMonitor {
 public:
  /// Passes every key event of the application's windows to `state` while it exists.
  explicit ShortcutRecordingMonitor(AppState& state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plinkhaven
