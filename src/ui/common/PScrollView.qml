// A vertically scrolling page: overlay scroll bar, never a horizontal bar or sideways movement.
// A control that takes the focus from the keyboard outside the part in sight is scrolled into it.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Plinkhaven.Ui

ScrollView {
    id: root

    /// Room kept between a focused control and the edge it is scrolled to: its ring, and whatever
    /// the host lays over the page's edges.
    property real focusMargin: 4

    /// Scrolls just enough for `item`, inside the page, to show whole with `focusMargin` around it;
    /// an item taller than the page shows from its top.
    function reveal(item: Item) {
        const flickable = root.contentItem as Flickable;
        const frame = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height);
        const top = frame.y - root.focusMargin;
        const bottom = frame.y + frame.height + root.focusMargin;
        let contentY = flickable.contentY;
        if (bottom > contentY + flickable.height)
            contentY = bottom - flickable.height;
        if (top < contentY)
            contentY = top;
        flickable.contentY = Math.max(0, Math.min(contentY, flickable.contentHeight - flickable.height));
    }

    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical: PScrollBar {
        parent: root
        x: root.mirrored ? 0 : root.width - width
        y: root.topPadding
        height: root.availableHeight
    }
    Component.onCompleted: (contentItem as Flickable).flickableDirection = Flickable.VerticalFlick

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const focused = root.Window.activeFocusItem;
            // A click leaves the page where it is: only the keyboard's focus scrolls it.
            if (!focused || (focused as T.Control)?.focusReason === Qt.MouseFocusReason)
                return;
            const page = (root.contentItem as Flickable).contentItem;
            for (let up = focused.parent; up; up = up.parent) {
                if (up === page) {
                    root.reveal(focused);
                    return;
                }
            }
        }
    }
}
