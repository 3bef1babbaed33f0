// The tooltip of every window: a short text on the raised surface, after the pointer rests. Shown
// while `shown` and the text is not empty.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

ToolTip {
    id: root

    property bool shown: false

    objectName: "toolTip"
    visible: root.shown && root.text !== ""
    delay: 600
    padding: 6
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        text: root.text
        wrapMode: Text.Wrap
        color: Style.primaryText
        font: Style.caption
    }
    background: Rectangle {
        radius: 6
        color: Style.raised
        border.width: 1
        border.color: Style.border
    }
}
