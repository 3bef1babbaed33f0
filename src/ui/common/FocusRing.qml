// The keyboard-focus ring around a control: shown only while focus came from the keyboard, or
// around a list's current row while the keyboard moves it.
import QtQuick
import QtQuick.Templates as T
import Plinkhaven.Ui

Rectangle {
    id: root

    objectName: "focusRing"
    /// The control whose focus the ring shows.
    property T.Control control
    property bool shown: root.control?.visualFocus ?? false
    property real spread: 2

    anchors.fill: parent
    anchors.margins: -spread
    visible: root.shown
    color: "transparent"
    border.width: 2
    border.color: Style.accent
}
