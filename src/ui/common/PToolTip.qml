// The tooltip of every window: a short text on the raised surface, after the pointer rests. Shown
// while `shown` and the text is not empty.
import QtQuick
import QtQuick.Templates as T
import Plinkhaven.Ui

T.ToolTip {
    id: root

    property bool shown: false

    objectName: "toolTip"
    visible: root.shown && root.text !== ""
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 3
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 6
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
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
