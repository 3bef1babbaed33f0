#include "app/ShortcutRecordingMonitor.hpp"

#include <QEvent>

namespace plinkhaven {

ShortcutRecordingMonitor::ShortcutRecordingMonitor(Consumer consume)
    : LocalKeyMonitor([consume = std::move(consume)](const LocalKeyEvent& event) {
        return consume(KeyEvent{event.code, event.down, event.flags, false});
      }) {}

bool ShortcutRecordingMonitor::eventFilter(QObject* watched, QEvent* event) {
  const bool swallowed = LocalKeyMonitor::eventFilter(watched, event);
  // An accepted override keeps a window shortcut (Ctrl+Q, Ctrl+1) from firing before the press.
  if (swallowed && event->type() == QEvent::ShortcutOverride) event->accept();
  return swallowed;
}

}  // namespace plinkhaven
