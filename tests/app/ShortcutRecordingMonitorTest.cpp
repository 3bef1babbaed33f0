#include "AppStateHarness.hpp"

#include <QApplication>

#include <QKeyEvent>
#include <QWindow>

#include <linux/input-event-codes.h>

namespace plinkhaven {

namespace {

class ShortcutRecordingMonitorTest : public AppStateHarness {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureApplication<QApplication>();
    AppStateHarness::SetUp();
    window = std::make_unique<QWindow>();
  }

  void TearDown() override {
    window.reset();
    AppStateHarness::TearDown();
  }

  /// Sends a key event of Q to our window; true when the monitor swallowed it (for an override:
  /// accepted it, so that no window shortcut fires).
  bool swallowed(QEvent::Type type, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QKeyEvent event(type, Qt::Key_Q, modifiers, KEY_Q + 8, 0, 0);
    // Qt asks with an ignored override; a key press the window handles is ignored by QWindow.
    event.setAccepted(type != QEvent::ShortcutOverride);
    QCoreApplication::sendEvent(window.get(), &event);
    return event.isAccepted();
  }

  std::unique_ptr<QWindow> window;
};

TEST_F(ShortcutRecordingMonitorTest, SwallowsOurWindowsKeysOnlyWhileRecording) {
  withRecordingMonitor = true;
  start(false);
  EXPECT_FALSE(swallowed(QEvent::ShortcutOverride));
  EXPECT_FALSE(swallowed(QEvent::KeyPress));
  EXPECT_FALSE(swallowed(QEvent::KeyRelease));

  state->setRecordingShortcut(true);
  EXPECT_TRUE(swallowed(QEvent::ShortcutOverride)) << "Ctrl+Q must not quit while it is being recorded";
  EXPECT_FALSE(state->recordingShortcut());
  EXPECT_EQ(state->settings().shortcutKey, 12);
  EXPECT_EQ(state->settings().shortcutModifiers, bits(ModifierFlag::Control));
  EXPECT_TRUE(swallowed(QEvent::KeyPress));
  EXPECT_TRUE(swallowed(QEvent::KeyRelease));

  EXPECT_FALSE(swallowed(QEvent::KeyPress)) << "typing goes on normally afterwards";
}

}  // namespace

}  // namespace plinkhaven
