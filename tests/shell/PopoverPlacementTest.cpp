// The shell opens the popover beside the tray icon when the tray tells its place, else at the
// pointer, on the offscreen platform's one 800 × 800 screen.
#include "ShellHarness.hpp"

#include <QCursor>

namespace plinkhaven {
namespace {

class PopoverPlacementTest : public ShellHarness {
 protected:
  QRect openedGeometry() {
    delegate->toggleStatusPopover();
    QQuickView* popover = delegate->popover();
    if (popover == nullptr) return {};
    EXPECT_TRUE(popover->isVisible());
    const QRect geometry = popover->geometry();
    delegate->toggleStatusPopover();
    return geometry;
  }
};

TEST_F(PopoverPlacementTest, BesideTheTrayIconElseAtThePointer) {
  trayRect = QRect(770, 2, 24, 24);
  launch();
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
  // Centred under the icon, pushed left to stay on screen and off its edge, 4 px below it.
  EXPECT_EQ(openedGeometry(), QRect(466, 30, 328, 650));

  // The tray does not say: 1 × 1 at the pointer, which is in the lower half, so above it.
  *trayRect = QRect();
  QCursor::setPos(400, 700);
  ASSERT_EQ(QCursor::pos(), QPoint(400, 700));
  EXPECT_EQ(openedGeometry(), QRect(237, 46, 328, 650));
}

}  // namespace
}  // namespace plinkhaven
