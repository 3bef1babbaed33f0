// The one scroll bar of every list: thin, vertical, over the content, shown while scrolling and
// faded out after (at once under reduced motion), or always when its policy says so.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

ScrollBar {
    id: root

    readonly property bool shown: contentItem.opacity > 0

    policy: ScrollBar.AsNeeded
    minimumSize: 0.1
    padding: 2

    contentItem: Rectangle {
        implicitWidth: 5
        implicitHeight: 24
        radius: width / 2
        color: root.pressed ? Qt.rgba(1, 1, 1, 0.55) : Qt.rgba(1, 1, 1, 0.35)
        opacity: root.policy === ScrollBar.AlwaysOn || (root.active && root.size < 1) ? 1 : 0

        Behavior on opacity {
            enabled: !MotionPreference.reduced
            NumberAnimation { duration: 450 }
        }
    }

    background: Item {}
}
