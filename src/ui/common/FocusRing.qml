// The keyboard-focus ring around a control: shown only while focus came from the keyboard.
import QtQuick
import QtQuick.Templates as T
import Plinkhaven.Ui

Rectangle {
    /// The control whose focus the ring shows.
    required property T.Control control
    property real spread: 2

    anchors.fill: parent
    anchors.margins: -spread
    visible: control?.visualFocus ?? false
    color: "transparent"
    border.width: 2
    border.color: Style.accent
}
