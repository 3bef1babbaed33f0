// Key events of our own windows handed to shortcut recording, which may swallow them. Main thread.
#pragma once

#include "input/KeyEvent.hpp"
#include "input/LocalKeyMonitor.hpp"

#include <functional>

namespace plinkhaven {

class ShortcutRecordingMonitor final : public LocalKeyMonitor {
 public:
  /// True when recording took the event: the window never sees it.
  using Consumer = std::function<bool(const KeyEvent&)>;

  /// Passes every key event of the application's windows to `consume`.
  explicit ShortcutRecordingMonitor(Consumer consume);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plinkhaven
