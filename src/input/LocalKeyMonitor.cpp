#include "input/LocalKeyMonitor.hpp"

#include "input/KeyCodeTable.hpp"
#include "settings/KeyCode.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace plinkhaven {

namespace {

// X11 and Qt's native scan codes are evdev codes shifted by 8.
constexpr quint32 kNativeScanOffset = 8;

uint64_t familyFlags(Qt::KeyboardModifiers modifiers) {
  uint64_t flags = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) flags |= bits(ModifierFlag::Shift);
  if (modifiers.testFlag(Qt::ControlModifier)) flags |= bits(ModifierFlag::Control);
  if (modifiers.testFlag(Qt::AltModifier)) flags |= bits(ModifierFlag::Option);
  if (modifiers.testFlag(Qt::MetaModifier)) flags |= bits(ModifierFlag::Command);
  return flags;
}

}  // namespace

LocalKeyMonitor::LocalKeyMonitor(Handler handler) : handler_(std::move(handler)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

LocalKeyMonitor::~LocalKeyMonitor() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool LocalKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  // Qt re-sends a key event to the focus item and its parents; only the window's copy counts.
  if (!watched->isWindowType()) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->nativeScanCode() <= kNativeScanOffset) return false;
  const auto code = macKeyCode(key->nativeScanCode() - kNativeScanOffset);
  if (!code) return false;
  LocalKeyEvent local;
  local.code = *code;
  local.down = type != QEvent::KeyRelease;
  local.autoRepeat = key->isAutoRepeat();
  local.shortcutOverride = type == QEvent::ShortcutOverride;
  local.flags = familyFlags(key->modifiers());
  return handler_ && handler_(local);
}

}  // namespace plinkhaven
