// A vertically scrolling page: overlay scroll bar, never a horizontal bar or sideways movement.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

ScrollView {
    id: root

    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical: PScrollBar {
        parent: root
        x: root.mirrored ? 0 : root.width - width
        y: root.topPadding
        height: root.availableHeight
    }
    Component.onCompleted: (contentItem as Flickable).flickableDirection = Flickable.VerticalFlick
}
