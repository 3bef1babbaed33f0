#include "app/ShortcutRecordingMonitor.hpp"

#include "app/AppState.hpp"

#include <QEvent>
#include <QPointer>

namespace plinkhaven {

ShortcutRecordingMonitor::ShortcutRecordingMonitor(AppState& state)
    : LocalKeyMonitor([self = QPointer<AppState>(&state)](const LocalKeyEvent& event) {
        return self && self->consumeShortcutEvent(KeyEvent{event.code, event.down, event.flags, false});
      }) {}

bool ShortcutRecordingMonitor::eventFilter(QObject* watched, QEvent* event) {
  const bool swallowed = LocalKeyMonitor::eventFilter(watched, event);
  // An accepted override keeps a window shortcut (Ctrl+Q, Ctrl+1) from firing before the press.
  if (swallowed && event->type() == QEvent::ShortcutOverride) event->accept();
  return swallowed;
}

}  // namespace plinkhaven
